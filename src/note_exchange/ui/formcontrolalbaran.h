// "Control de Albaranes": the delivery notes of one shop and one year, filtered by state
// (Pendientes "P", Enviados "E", Facturados "0", Todos), in a shaded list; and the three
// actions that move notes on: a branch shop sends its pending notes to the central shop as a
// package, the central shop receives such packages, and any listed note becomes a sales
// invoice.
//
// The screen works for the shop chosen in its shop list. Shops are listed by name, but names
// need not be unique, so every entry keeps its own shop code. Shop "1" is the central shop.
//
// While it invoices, sends or receives, the screen is held: its controls are disabled (the
// status line, which tells how the work goes, stays readable) and it cannot be closed, so
// nothing runs twice and no action is left half done.
#pragma once

#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "delivery_notes/albaranes_table.h"

#include <array>
#include <vector>

class Grid;

class FormControlAlbaran : public Form {
public:
    explicit FormControlAlbaran(QWidget* parent = nullptr);

    // ---- Screen state
    // The code of the chosen shop, as text ("1" when none can be resolved).
    QString tienda;
    // The state filter of the last search: "P", "E", "0" or "*".
    QString filtro;
    // The company code read at load (this screen does nothing with it).
    QString CodigoEmpresa;

    // ---- Controls, in tab order
    Frame* const Frame1;
    OptionButton* const OptionPendientes;
    OptionButton* const OptionEnviados;
    OptionButton* const OptionFacturados;
    OptionButton* const OptionTodos;
    ComboBox* const ComboEjercicio;
    Label* const Label1;
    ComboBox* const ComboTienda;
    Label* const Label2;
    CommandButton* const CommandBuscar;
    Grid* const GridAlbaranes;
    Label* const LabelEstado;
    CommandButton* const CommandEnviar;
    CommandButton* const CommandRecibir;
    CommandButton* const CommandFacturar;
    CommandButton* const CommandCerrar;
    // Clears "Listo" from the status line 3 seconds after an exchange, then stops.
    Timer* const Timer1;

    // ---- Procedures
    // The list emptied to its header row.
    void Borrar();

    // ---- Handlers
    void CommandBuscar_Click();
    void OptionPendientes_Click() { CommandBuscar_Click(); }
    void OptionEnviados_Click() { CommandBuscar_Click(); }
    void OptionFacturados_Click() { CommandBuscar_Click(); }
    void OptionTodos_Click() { CommandBuscar_Click(); }
    void Option_KeyPress(int& keyAscii);
    void ComboEjercicio_Click() { CommandBuscar_Click(); }
    void ComboTienda_Click();
    void CommandCerrar_Click();
    void Timer1_Timer();
    void CommandEnviar_Click();
    void CommandRecibir_Click();
    void CommandFacturar_Click();

    // The key of the note shown in a data row of the list (1 = the first).
    const ClaveAlbaran& ClaveFila(int fila) const { return claves_.at(size_t(fila - 1)); }
    // True while an action holds the screen.
    bool Ocupada() const { return ocupada_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    friend class Retencion;
    // Widens the columns whose heading or longest text does not fit.
    void AjustarColumnas(const std::array<QString, 12>& largos);
    // The status line's text, shown at once.
    void Estado(const QString& texto);
    // The end of a send or a receive: "Listo", and the timer that clears it.
    void Listo();

    // The names the shop list shows for these shop codes (the code itself when none does).
    QStringList NombresTiendas(const std::vector<int>& codigos) const;
    // The controls disabled while an action holds the screen: all but the status line.
    std::array<QWidget*, 6> Retenidos() const;
    // The keys of the listed notes, row by row.
    std::vector<ClaveAlbaran> claves_;
    // The opening steps select entries whose handlers would each search; one search ends them.
    bool cargando_ = false;
    bool ocupada_ = false;
};
