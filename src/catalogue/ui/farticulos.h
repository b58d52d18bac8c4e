// The products: placed in the structure through four lists, listed by node in fixed columns,
// loaded by a double click on a line or by their reference, and created, changed or deleted in
// the edit modes. The price is kept with VAT included; the price without VAT is shown beside it
// and either one can be typed (the price is worked out from the other only when that is typed,
// or when another VAT type is chosen for the figure without VAT).
// The same screen hosts the price changes and the chain catalogue.
#pragma once

#include "catalogue/productos_table.h"
#include "common/dbase.h"
#include "common/ui/edit_mode_form.h"

#include <memory>
#include <optional>

class Farticulos : public EditModeForm {
public:
    explicit Farticulos(QWidget* parent = nullptr);

    // The company of the installation, read at load.
    QString CodigoEmpresa;

    Frame* FrameEstructura;
    ComboBox* Combodivision;
    ComboBox* Combogfamilia;
    ComboBox* Combofamilia;
    ComboBox* Comboarticulo;

    Frame* FrameArticulos;
    ListBox* ListArticulos;

    Frame* FrameDatos;
    TextBox* Textreferencia;
    TextBox* Textdescripcion;
    ComboBox* Comboproveedor;
    TextBox* Textproveedor;
    TextBox* Textmarca;
    TextBox* Textmodelo;
    TextBox* Textcoleccion;
    TextBox* Texttemporada;
    TextBox* Textpeso;
    TabStrip* SSTab2;
    TextBox* Textcoste;
    ComboBox* Comboiva;
    TextBox* Textiva; // the price without VAT, never stored
    TextBox* Textpvp;
    TextBox* Textdto1;
    TextBox* Textdto2;
    TextBox* Textdto3;
    TextBox* Textdto4;
    TextBox* Textdto5;
    TextBox* Textgarantia;
    TextBox* Textpvpoferta;
    TextBox* Textinioferta;
    TextBox* Textfinoferta;
    TextBox* Textunioferta;
    TextBox* Textbarras1;
    TextBox* Textbarras2;
    TextBox* Textbarras3;

    // The price changes, on the tabs "Precio Grupo" and "Precio Todo".
    TextBox* TextAumentar;
    CommandButton* CommandCambiar;
    TextBox* TextAumentarTodo;
    CommandButton* CommandCambiarTodo;

    // The chain catalogue, on the tab control of the structure pane.
    TabStrip* SSTab1;
    ProgressBar* ProgressBar1;
    ComboBox* ComboCodigoProveedor;
    Label* LabelNombreProveedor;
    TextBox* TextDirectorio;
    TextBox* TextNombreTabla;
    TextBox* TextCodigoProveedor;
    TextBox* TextDescripcionProveedor;
    TextBox* TextCodigoBarrasProveedor;
    CommandButton* CommandBuscarArticuloProveedor;
    ComboBox* ComboCodigoProducto;
    Label* LabelReferenciaProducto;
    Label* LabelDescripcionProducto;
    Label* LabelCodigoBarrasProducto;
    Label* LabelPVPProducto;
    CommandButton* CommandCopiarProveedor;

    // The product list, the data boxes but the two percentages, the VAT and supplier lists.
    void Borrar() override;
    // Every data box, the percentages included, and the VAT list; the product list stays.
    void BorrarReferencias();
    // The four mode buttons only: "&Aceptar" stays enabled in every state.
    void Botones() override;
    // Each fills its list after the choice of the lists above and selects the first entry.
    void Cargardivision();
    void Cargargfamilia();
    void Cargarfamilia();
    void Cargararticulo();
    // The products of the chosen node, one fixed-column line each; the last line selected.
    void CargarDatos();
    // The product of the reference box into the fields.
    void Cargarreferencias();
    void CargarIva();
    void CargarProveedor();

    void Commandnuevo_Click() override { EntrarModo(Modo::Nuevo); }
    void Commandborrar_Click() override { EntrarModo(Modo::Borrar); }
    void Commandconsultar_Click() override { EntrarModo(Modo::Consultar); }
    void Commandmodificar_Click() override;

    void Combodivision_GotFocus();
    void Combodivision_LostFocus();
    void Combogfamilia_GotFocus();
    void Combogfamilia_LostFocus();
    void Combofamilia_GotFocus();
    void Combofamilia_LostFocus();
    void Comboarticulo_LostFocus() { CargarDatos(); }
    void Comboiva_GotFocus();
    void ListArticulos_Click();
    void ListArticulos_DblClick();
    void Textreferencia_LostFocus();
    void Textpvp_LostFocus();
    void Textiva_LostFocus();
    void Textinioferta_LostFocus();
    void Textfinoferta_LostFocus();

    // The price changes: the products of the chosen node, or every product with a reference
    // and a positive price, raised by the percentage of the tab's box after a question.
    void CommandCambiar_Click();
    void CommandCambiarTodo_Click();

    // The chain catalogue, for the company PORTILE only.
    void ComboCodigoProveedor_Change();
    void CommandBuscarArticuloProveedor_Click();
    void ComboCodigoProducto_Click();
    void CommandCopiarProveedor_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void InsertRow() override;
    void UpdateRow() override;
    void DeleteRow() override;
    void AcceptNew() override;
    void AcceptChange() override;
    void AcceptDelete() override;
    // Idle, "&Aceptar" stays enabled and closes the screen.
    void AcceptIdle() override { Commandcancelar_Click(); }
    void LeaveMode() override;

private:
    void Construir();
    void Conectar();
    void EntrarModo(Modo mode);
    void LimpiarEstructura();
    // After a change or a delete: the boxes emptied, the node's list read again, the focus on
    // the reference.
    void SiguienteProducto();
    // The boxes Borrar and BorrarReferencias empty.
    std::vector<TextBox*> Cajas() const;
    // The rate of the chosen VAT type, in percent: the number after the "/" of its entry.
    double Tasa() const;
    // Puts a price without VAT worked out by the screen (or nothing) in its box, and keeps it
    // with the VAT type it was worked out at (sinIvaMostrado_, tasaMostrada_).
    void MostrarSinIva(const QString& texto);
    // The rate of the chosen VAT type; none while no type is chosen (the list not filled yet).
    std::optional<double> TasaElegida() const;
    // When the reference is stored: the message with the stored product, the focus back to the
    // reference box, and true.
    bool ReferenciaExiste();
    // An offer date as it is stored: dd/mm/yyyy, or empty. A text that is not a date is
    // refused with a message naming the field.
    bool FechaOferta(TextBox* box, const QString& campo);

    // Raises the prices of the node's products, or of every product (AumentarPrecios), all or
    // none; a refusal is reported and the node's list shown again otherwise.
    void CambiarPrecios(double porcentaje, const std::optional<NodoProductos>& nodo);

    bool EsPortile() const;
    // The catalogue's table, the folder opened first when it is not open yet.
    DbfTable Articulos();
    // A catalogue that cannot be read: nothing of it stays on the screen to be copied.
    void CatalogoIlegible(const DbfError& error);

    // The chain's catalogue folder, open from the load to the unload of the screen.
    std::unique_ptr<DbfFolder> catalogo_;
    // The figure the price without VAT's box last showed (put there by the screen, or typed and
    // turned into the price) and the rate it stood for, none when no VAT type was chosen. Shown
    // rounded, it gives the price back only to the thousandth: leaving the box works the price
    // out again only when the user made the text or the VAT type another, so that a price passed
    // through is stored as it was.
    QString sinIvaMostrado_;
    std::optional<double> tasaMostrada_;
    // True while the four labels show an article read from the catalogue.
    bool articuloMostrado_ = false;
};
