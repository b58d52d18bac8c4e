// The account-card screens: one party's card for one financial year, with its entries in a
// grid, the year's and the previous year's totals, and a panel in which an entry is keyed,
// changed, deleted or consulted. The party is chosen by NIF, code, fiscal name or trade name
// (the party search) and shown read-only in four tabs. The customer and supplier screens are
// this one frame; what tells them apart is data (FichaVariante): the tables, the main amount
// (customer debe, supplier haber), the party's columns shown, a few texts, what a failed save
// shows, and whether the screen stays open without parties.
//
// The edit modes: "N" new entries, "M" modify, "O" consult, "B" delete; Aceptar carries them
// out (account_cards/fichas_table.h does the writing, each save one transaction) and Cancelar
// goes back to idle or, when idle, closes the screen.
#pragma once

#include "account_cards/fichas_table.h"
#include "common/ui/calendar.h"
#include "common/ui/edit_mode_form.h"
#include "common/ui/grid.h"
#include "parties/ui/party_fields.h"
#include "parties/ui/party_search.h"

#include <vector>

struct FichaVariante {
    const PartyTable* party;
    const TablasFicha* tablas;
    const char* caption;
    // The first tab of the party area.
    const char* pestanaDatos;
    // Most characters of the NIF box.
    int nifLength;
    // The customer's commercial conditions shown: discounts, VAT type and rates, tariff,
    // invoicing flag and limit, shop, sales agent and date of registration.
    bool condiciones;
    // With no party at opening the screen closes (customers), or stays open with its modes off
    // (suppliers).
    bool cierraSinPartes;
    // A failed save shows the error notice and appends to errores.txt (suppliers), or says so
    // in a message (customers).
    bool registraErrores;
    // Both amounts empty.
    const char* sinImportes;
    // Entries from due dates with another amount than the main one.
    const char* soloPrincipal;
    // The captions of the previous year's totals, completed with the year and ")".
    const char* totalDebe;
    const char* totalHaber;
};

class FichaForm : public EditModeForm, public PartyFields {
protected:
    const FichaVariante variante_;

public:
    explicit FichaForm(const FichaVariante& variante, QWidget* parent = nullptr);

    // ---- The party area: four tabs of the party's data controls (PartyFields), which only
    // show the party. "Datos Personales" (supplier: "Datos Proveedor") holds the four party
    // lists; "Datos Facturación" and "Datos Comerciales" show the customer's commercial
    // conditions on the customer card only. The bank and branch codes show as stored: the
    // branch is looked up by the code it has, leading zeros and all.
    TabStrip* const SSTabclientes;

    // The party search and its lists, laid over the NIF, code and name boxes; list-only.
    PartySearch search;
    ComboBox* const Combonif;
    ComboBox* const Combocodigo;
    ComboBox* const Combonombrefiscal;
    ComboBox* const Combonombrecomercial;

    // The calendar, laid over the right part of the party area: a date of the grid is
    // re-dated with it.
    Calendar* const Calendario;

    // ---- The year area, "Apuntes".
    Frame* const Frame1;
    ComboBox* const Comboejercicioapunte;
    Label* const Labelinicioejercicio;
    Label* const Labelfinejercicio;
    Label* const Labeldebeaño;
    Label* const Labeldebepasadoapunte;
    Label* const Labelhaberaño;
    Label* const Labelhaberpasadoapunte;
    // The entries and the year's totals.
    Frame* const Frame7;
    Grid* const Gridapuntes;
    Label* const Labeltotalapuntes;
    Label* const Labeltotalcobrados;
    Label* const Labelultimamodificacion;
    Label* const Labeltotaldebe;
    Label* const Labeltotalhaber;
    Label* const Labeltotalsaldo;
    Label* const Labelsaldoaño;
    Label* const Labeltotalsaldopasado;
    // The entry panel.
    Frame* const Frame8;
    ComboBox* const Combotiendaapunte;
    Label* const Labeltiendaapunte;
    ComboBox* const Comboserieapunte;
    Label* const Labelapunteapunte;
    TextBox* const Textfechaapunte;
    ComboBox* const Comboformapagoapunte;
    Label* const Labelformapagoapuntedescripcion;
    Label* const Labelformapagoapuntevencimientos;
    CheckBox* const Checkgenerarapunte;
    TextBox* const Textdescripcionapunte;
    TextBox* const Textdebeapunte;
    TextBox* const Texthaberapunte;
    Label* const Labelsaldoapunte;

    // The frame holding the party lists ("Datos Personales"): usable only while idle.
    Frame* const Frame2;

    // ---- Procedures.
    // Prepares a mode: the buttons, the party's years (the current one chosen, which shows it),
    // the shops, the series, today's date, the payment methods, generation ticked.
    void CargarDatos();
    // Empties the year area and the entry panel; the grid back to its header row.
    void borrarapuntes();
    // Empties the party fields (the lists keep their choice).
    void Borrar() override;
    // Shows the party the search found.
    void muestradatos();

    // ---- Mode buttons (Aceptar's steps are below).
    void Commandnuevo_Click() override { EntrarModo(Modo::Nuevo); }
    void Commandmodificar_Click() override { EntrarModo(Modo::Modificar); }
    void Commandconsultar_Click() override { EntrarModo(Modo::Consultar); }
    void Commandborrar_Click() override { EntrarModo(Modo::Borrar); }
    void Commandcancelar_Click() override;

    // ---- Handlers.
    void Comboejercicioapunte_Click();
    void Comboformapagoapunte_Click();
    void Combotiendaapunte_Click();
    void Gridapuntes_Click();
    void Gridapuntes_DblClick();
    void Textfechaapunte_LostFocus();
    void Textdescripcionapunte_LostFocus();
    // Either amount box left: the entry's balance.
    void Textdebeapunte_LostFocus() { SaldoApunte(); }
    void Texthaberapunte_LostFocus() { SaldoApunte(); }
    void Textobservaciones_GotFocus();

protected:
    void Form_Load() override;
    // The card's display of the party: the control digits and the account number as plain
    // numbers, the bank and branch codes as stored.
    PartyValue ShownAs(const DataControl& d) const override;
    void resizeEvent(QResizeEvent* event) override;

    // Aceptar: a date of the grid re-dated with the calendar is offered first, and ends the
    // Aceptar; else the calendar put away and the mode's step: the entry (or its due dates)
    // added, changed or deleted; "O" goes back to idle.
    bool AcceptPrelude() override;
    void AcceptNew() override;
    void AcceptChange() override;
    void AcceptDelete() override;

    // Never used: the card's steps write the entries themselves.
    void InsertRow() override {}
    void UpdateRow() override {}
    void DeleteRow() override {}

private:
    // Whether the card shows that party control.
    bool Mostrado(const DataControl& d) const;
    // The party's boxes and check boxes the card shows, in the order Texto and the tab order
    // visit them.
    std::vector<Control*> campos_;

    void EntrarModo(Modo mode);
    // The same mode prepared again after a save.
    void RepetirModo();
    void MostrarEjercicio(const QString& texto);
    void CabeceraGrid(const char* cobrado, int anchoDescripcion);
    void ReiniciarPanel();
    void CargarApunte(qint64 numero);
    void SaldoApunte();
    // The amounts as typed: refused (message, focus) when one is not a number.
    bool ImportesValidos();
    // Both amount boxes empty: the message, the focus on the main amount.
    bool SinImportes();
    // The entry date: today when empty and `hoySiVacia`; refused when not a date.
    std::optional<QDate> FechaApunte(bool hoySiVacia);
    ApunteNuevo ApunteDelPanel(const QString& fecha, Money debe, Money haber) const;
    // One save, reported as the variant says; the steps get the hook that names the entry
    // being written in a report.
    using Fila = std::function<void(int)>;
    bool Guardar(const std::function<void(const Fila&)>& pasos);
    int Ejercicio() const;
    ClaveApunte Clave(qint64 numero) const;
    TextBox* CajaPrincipal() const;
    TextBox* CajaOtra() const;
    void BuildLayout();
    void PlaceCalendar();

    // The date text of the grid's date cell last clicked, and its entry's number.
    QString fechaPulsada_;
    qint64 numeroPulsado_ = 0;
};
