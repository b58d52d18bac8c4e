// The account-listing screens: the user chooses one party or all, the financial year and the
// period, the entries by paid state and whether subtotals are wanted; "&Listado" builds the
// extract into the list (listings/listado.h), "&Imprimir" prints it (listings/listado_print.h)
// and "&Cerrar" clears it and gives the selection back. While an extract is shown, being built
// or printed the window refuses to close, and with it the main window. The chosen party's record
// is shown read-only on four tabs; a label along the bottom shows a short help for the part of
// the window under the mouse pointer.
//
// The customer and supplier screens are this one frame; what tells them apart is data
// (VarianteListadoForm): the tables and the order of the party lists, the names of the controls,
// a few texts, and which commercial data the last tab shows.
#pragma once

#include "common/money.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "listings/listado.h"

#include <QElapsedTimer>
#include <vector>

struct VarianteListadoForm {
    const VarianteListado& (*listado)();
    const char* caption;
    // The end of the names of the party lists and record boxes ("cli", "pro") and of the
    // three buttons ("fcl", "fpr").
    const char* sufijo;
    const char* sufijoBotones;
    const char* unaParte;
    const char* pestanaDatos;
    const char* etiquetaCodigo;
    // The last tab holds the customer's commercial data (tariff, discounts, VAT, billing, shop,
    // salesman) besides the payment terms, the date of registration and the remarks.
    bool condiciones;
    // The hover help that differs.
    const char* ayudaSeleccion;
    const char* ayudaListado;
    const char* ayudaFicha;
    const char* ayudaCerrar;
    // The print job's name (the PDF file is named after it).
    const char* trabajo;
};

class ListadoForm : public Form {
public:
    explicit ListadoForm(const VarianteListadoForm& variante, QWidget* parent = nullptr);

    // ---- The selection band.
    Frame* const Frameseleccion;
    OptionButton* const Optionuno;
    OptionButton* const OptionTodos;
    Frame* const Framesaldo;
    OptionButton* const Optionnopagado;
    OptionButton* const Optionsipagado;
    OptionButton* const Optionnoysi;
    Frame* const Framedatosejer;
    TextBox* const Textejer;
    TextBox* const Textdiaini;
    TextBox* const Textmesini;
    TextBox* const Textañoini;
    TextBox* const Textdiafin;
    TextBox* const Textmesfin;
    TextBox* const Textañofin;
    Frame* const Frameopciones;
    CheckBox* const Checktotal;
    CheckBox* const Checksubtotal;
    CommandButton* const BotonListado;

    // ---- The party's record, four tabs.
    TabStrip* const SSTab1;
    // Page 1: the party lists (one entry per party, index-aligned) and the personal data.
    ComboBox* const Combonif;
    ComboBox* const Combocod;
    ComboBox* const Combonomfis;
    ComboBox* const Combonomcom;
    CheckBox* const Checkmai;
    TextBox* const Textape;
    TextBox* const Textnom;
    TextBox* const Textdom;
    TextBox* const Textpob;
    TextBox* const Textcp;
    TextBox* const Textpro;
    // Page 2: contacts.
    TextBox* const Texttel1;
    TextBox* const Texttel2;
    TextBox* const Textfax;
    TextBox* const Textact;
    TextBox* const Textcon1;
    TextBox* const Textcon2;
    TextBox* const Textcon3;
    // Page 3: bank.
    TextBox* const Textcodban;
    Label* const Labeldesban;
    TextBox* const Textcodofi;
    Label* const Labeldesofi;
    Label* const Labelpobofi;
    TextBox* const Textnumcue;
    TextBox* const Textdigcon;
    // Page 4: commercial data (the customer's conditions are null on the supplier screen).
    TextBox* const Textcob1;
    TextBox* const Textcob2;
    Label* const Labelacefac;
    TextBox* const Textforpag;
    Label* const Labeldesven;
    Label* const Labeldiaven;
    TextBox* const Texttar;
    TextBox* const Textdesref;
    TextBox* const Textdesfac;
    TextBox* const Textiva;
    Label* const Labeliva;
    Label* const Labelrec;
    Label* const Labelret;
    CheckBox* const Checkfac;
    TextBox* const Textlimfac;
    Label* const Labellimfaceur;
    TextBox* const Textcodtie;
    Label* const Labeldestie;
    TextBox* const Textcodven;
    Label* const Labelnomven;
    TextBox* const Textdiaalt;
    TextBox* const Textmesalt;
    TextBox* const Textañoalt;
    MemoBox* const Textobs;

    // ---- The extract and the bottom row.
    ListBox* const Listapuntes;
    Label* const Labelayuda;
    CommandButton* const Cancelar;
    CommandButton* const BotonImprimir;
    CommandButton* const BotonCerrar;

    // The company code read at opening, for the letterhead of the print.
    QString CodigoEmpresa;
    // The final balance of the last extract built.
    Money saldo;
    // The extract's lines, as the list shows them once the build is over.
    const QStringList& Lineas() const { return lineas_; }
    // How many entries the build reads at a time (tests make it small, so that the parts'
    // boundaries fall inside a short listing).
    int apuntesPorTramo = LecturaListado::kPorTramo;

    // ---- Handlers.
    void Combonif_Click();
    void Combocod_Click();
    void Combonomfis_Click();
    void Combonomcom_Click();
    void OptionTodos_Click();
    void Optionuno_Click();
    void Textejer_Change();
    void BotonListado_Click();
    void BotonImprimir_Click();
    void BotonCerrar_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pagina;
    // Sets the lists to one index, in the given order, each only when it shows another.
    void Alinea(std::initializer_list<ComboBox*> listas, int indice);
    // Empties the record page, then shows the party selected in the NIF list.
    void CargarFicha();
    void BorrarFicha();
    // The selection band and the party lists usable again, the extract gone.
    void Devolver();
    // The hover help of the part of the window under the pointer.
    void Ayuda(QWidget* bajo);
    // During a build: the lines built since the last time into the list, and the lists on the
    // party listed, at most every tenth of a second (the list is not redrawn for every entry).
    void Mostrar(const ConstructorListado& c, bool ahora);
    OpcionesListado Opciones() const;
    void BuildLayout();
    void Page1(QWidget* page);
    void Page2(QWidget* page);
    void Page3(QWidget* page);
    void Page4(QWidget* page);

    const VarianteListadoForm& variante_;
    const VarianteListado& listado_;
    std::vector<ClavesParte> partes_;
    QStringList lineas_;
    // The frames on the tabs (no hover help of their own).
    std::vector<Frame*> paginas_;
    // The row of column headings over the extract.
    QWidget* encabezados_ = nullptr;
    // The boxes and value labels the record load clears.
    std::vector<TextBox*> cajas_;
    std::vector<Label*> valores_;
    QElapsedTimer reloj_;
    int mostradas_ = 0;
};
