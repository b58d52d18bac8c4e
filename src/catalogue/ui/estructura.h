// The product structure: four stacked panes (divisions, large families, families, articles),
// each a code list with its description, save and delete, ordered by code or by description.
// Picking a node reloads every pane below it, so the panes always show one path down the tree.
#pragma once

#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "common/ui/lookup_form.h"

#include <array>

class Estructura : public Form {
public:
    Estructura();

    ComboBox* ComboDivisiones;
    TextBox* TextoDivisiones;
    CommandButton* BotonAceptarDivisiones;
    CommandButton* BotonBorrarDivsiones;
    OptionButton* OpcionCodigoDivisiones;
    OptionButton* OpcionNombreDivisiones;

    ComboBox* ComboGrandesFamilias;
    TextBox* TextoGrandesFamilias;
    CommandButton* BotonAceptarGrandesFamilias;
    CommandButton* BotonBorrarGrandesFamlias;
    OptionButton* OpcionCodigoGrandesFamilias;
    OptionButton* OpcionNombreGrandesFamilias;

    ComboBox* ComboFamilias;
    TextBox* TextoFamilias;
    CommandButton* BotonAceptarFamilias;
    CommandButton* BotonBorrarFamilias;
    OptionButton* OpcionCodigoFamilias;
    OptionButton* OpcionNombreFamilias;

    ComboBox* ComboArticulos;
    TextBox* TextoArticulos;
    CommandButton* BotonAceptarArticulos;
    CommandButton* BotonBorrarArticulos;
    OptionButton* OpcionCodigoArticulos;
    OptionButton* OpcionNombreArticulos;

    CommandButton* BotonAceptar;

    void ActualizaDivisiones() { Actualiza(kDivision); }
    void ActualizaGrandesFamilias() { Actualiza(kGranFamilia); }
    void ActualizaFamilias() { Actualiza(kFamilia); }
    void ActualizaArticulos() { Actualiza(kArticulo); }

    void ComboDivisiones_Click() { Elegir(kDivision); }
    void ComboDivisiones_Change() { Elegir(kDivision); }
    void ComboDivisiones_KeyPress(int& keyAscii);
    void TextoDivisiones_GotFocus() { CajaEntrada(kDivision); }
    void TextoDivisiones_KeyPress(int& keyAscii) { CajaTecla(kDivision, keyAscii); }
    void TextoDivisiones_LostFocus() { LookupUnit::BoxLeft(TextoDivisiones); }
    void BotonAceptarDivisiones_Click() { Guardar(kDivision); }
    void BotonBorrarDivsiones_Click() { Eliminar(kDivision); }
    void OpcionCodigoDivisiones_Click() { ActualizaDivisiones(); }
    void OpcionNombreDivisiones_Click() { ActualizaDivisiones(); }

    void ComboGrandesFamilias_Click() { Elegir(kGranFamilia); }
    void ComboGrandesFamilias_Change() { Elegir(kGranFamilia); }
    void TextoGrandesFamilias_GotFocus() { CajaEntrada(kGranFamilia); }
    void TextoGrandesFamilias_KeyPress(int& keyAscii) { CajaTecla(kGranFamilia, keyAscii); }
    void TextoGrandesFamilias_LostFocus() { LookupUnit::BoxLeft(TextoGrandesFamilias); }
    void BotonAceptarGrandesFamilias_Click() { Guardar(kGranFamilia); }
    void BotonBorrarGrandesFamlias_Click() { Eliminar(kGranFamilia); }
    void OpcionCodigoGrandesFamilias_Click() { ActualizaGrandesFamilias(); }
    void OpcionNombreGrandesFamilias_Click() { ActualizaGrandesFamilias(); }

    void ComboFamilias_Click() { Elegir(kFamilia); }
    void ComboFamilias_Change() { Elegir(kFamilia); }
    void TextoFamilias_GotFocus() { CajaEntrada(kFamilia); }
    void TextoFamilias_KeyPress(int& keyAscii) { CajaTecla(kFamilia, keyAscii); }
    void TextoFamilias_LostFocus() { LookupUnit::BoxLeft(TextoFamilias); }
    void BotonAceptarFamilias_Click() { Guardar(kFamilia); }
    void BotonBorrarFamilias_Click();
    void OpcionCodigoFamilias_Click() { ActualizaFamilias(); }
    void OpcionNombreFamilias_Click() { ActualizaFamilias(); }

    void ComboArticulos_Click() { Elegir(kArticulo); }
    void ComboArticulos_Change() { Elegir(kArticulo); }
    void TextoArticulos_GotFocus() { CajaEntrada(kArticulo); }
    void TextoArticulos_KeyPress(int& keyAscii) { CajaTecla(kArticulo, keyAscii); }
    void TextoArticulos_LostFocus() { LookupUnit::BoxLeft(TextoArticulos); }
    void BotonAceptarArticulos_Click() { Guardar(kArticulo); }
    void BotonBorrarArticulos_Click() { Eliminar(kArticulo); }
    void OpcionCodigoArticulos_Click() { ActualizaArticulos(); }
    void OpcionNombreArticulos_Click() { ActualizaArticulos(); }

    void BotonAceptar_Click() { Unload(); }

protected:
    void Form_Load() override;
    // A pane's save button disabled by its save: the rule of that pane's unit (its list).
    QWidget* FocusAfterSwitchOff(QWidget* switchedOff) override;

private:
    enum Nivel { kDivision, kGranFamilia, kFamilia, kArticulo, kNiveles };

    // The controls of one pane and the unit that runs its look-up, save and delete.
    struct Panel {
        ComboBox* lista;
        TextBox* caja;
        CommandButton* guardar;
        CommandButton* borrar;
        OptionButton* porCodigo;
        OptionButton* porNombre;
        LookupUnit unidad;
    };

    void Construir(Nivel nivel, const char* titulo, int top);
    void Conectar(Nivel nivel);
    // The code a pane works on: the first two characters of its list's text.
    QString Codigo(int nivel) const;
    // The pane's own code and its parents' codes, nearest parent first, for a key condition.
    QVariantList Clave(int nivel) const;
    // The row of the pane's code: its description and its key as stored.
    std::optional<LookupRow> Buscar(int nivel);

    void Actualiza(Nivel nivel);
    void Elegir(Nivel nivel);
    void CajaEntrada(Nivel nivel);
    void CajaTecla(Nivel nivel, int& keyAscii);
    void Guardar(Nivel nivel);
    void Eliminar(Nivel nivel);

    std::array<Panel, kNiveles> paneles_;
};
