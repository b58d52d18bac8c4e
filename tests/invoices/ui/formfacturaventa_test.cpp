// The invoice screen as it opens, its editions, its four search lists and customer tab, and
// the enabled state of every control in each edit mode.
#include "factura_support.h"

#include "common/ui/calendar.h"

#include <QMdiArea>

namespace {

// The states of the mode table, one letter per control ('1' enabled, '0' not), each control's
// own state (a frame inside a disabled frame keeps its own).
QString Estados(FormFacturaVenta* f) {
    QString s;
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->Frame2, f->Frame1, f->Frame8, f->Commandnuevo, f->Commandborrar,
             f->Commandconsultar, f->Commandmodificar, f->Commandaceptar, f->Commandcancelar,
             f->Commandfactura, f->Commandrecibos, f->CheckCuenta, f->CommandImportar,
             f->Combonumerofactura}) {
        s += w->testAttribute(Qt::WA_ForceDisabled) ? u'0' : u'1';
        if (w == f->Frame8 || w == f->Commandmodificar || w == f->Commandcancelar ||
            w == f->CommandImportar)
            s += u' ';
    }
    return s;
}

using FormFacturaVentaTest = FacturaTest;

TEST_F(FormFacturaVentaTest, OpensOnTheFirstCustomerWithItsListsAndTab) {
    Abrir();
    EXPECT_EQ(f->Caption(), QStringLiteral("Factura de venta directa"));
    EXPECT_EQ(Entries(f->Combonif), (QStringList{"*", "11111111H", "22222222J"}));
    EXPECT_EQ(Entries(f->Combonombrefiscal), (QStringList{"ANA PÉREZ", "BETA SL", "VARIOS"}));
    // The customer without a trade name shares the one empty entry, after the names.
    EXPECT_EQ(Entries(f->Combonombrecomercial), (QStringList{"ALFA", "BETA", ""}));
    EXPECT_EQ(f->search.tipobusqueda, QStringLiteral("NIF"));
    EXPECT_EQ(f->Textnif->Text(), QStringLiteral("*"));
    // The invoice part was emptied before the first customer was shown.
    EXPECT_EQ(f->Textiva->Text(), QStringLiteral("21"));
    EXPECT_EQ(f->Textrecargo->Text(), QStringLiteral("5.2"));
    EXPECT_EQ(FilaRejilla(0), (QStringList{"Referencia", "Descripción", "Cantidad", "Precio",
                                           "Subtotal", "Dto", "Total"}));
    EXPECT_FALSE(f->Calendario->Visible());
    EXPECT_FALSE(f->TextDescripcionLarga->Visible());
    // The customer is only shown: its boxes are off, the remarks pass the focus on.
    EXPECT_FALSE(f->Textnombre->isEnabled());
    EXPECT_FALSE(f->Checkmailing->isEnabled());
    EXPECT_FALSE(f->Combotarifa->isEnabled());
    EXPECT_TRUE(f->Textobservaciones->isEnabled());
    f->Textobservaciones->SetFocus();
    EXPECT_NE(Focused(), f->Textobservaciones);

    // Choosing by code brings the other lists and the whole tab into step.
    Elegir(f->Combocodigo, QStringLiteral("C1"));
    EXPECT_EQ(f->search.tipobusqueda, QStringLiteral("CODIGO"));
    EXPECT_EQ(f->Combonif->Text(), QStringLiteral("11111111H"));
    EXPECT_EQ(f->Combonombrefiscal->Text(), QStringLiteral("ANA PÉREZ"));
    EXPECT_EQ(f->Combonombrecomercial->Text(), QStringLiteral("ALFA"));
    EXPECT_EQ(f->Textbanco->Text(), QStringLiteral("0049"));
    EXPECT_EQ(f->Labelbanco->Caption(), QStringLiteral("BANCO SANTANDER"));
    EXPECT_EQ(f->Labelsucursal->Caption(), QStringLiteral("GRAN VÍA"));
    EXPECT_EQ(f->Textdigitocontrol->Text(), QStringLiteral("12"));
    EXPECT_EQ(f->Labelformapago->Caption(), QStringLiteral("CONTADO"));
    EXPECT_EQ(f->Labeltienda->Caption(), QStringLiteral("CENTRAL"));
    EXPECT_EQ(f->Labelivaiva->Caption(), QStringLiteral("21"));
    // The customer's R.E. rate goes into the invoice's R.E. box; the VAT box waits for the
    // next emptying of the invoice part.
    Elegir(f->Combonombrefiscal, QStringLiteral("BETA SL"));
    EXPECT_EQ(f->Textnif->Text(), QStringLiteral("22222222J"));
    EXPECT_EQ(f->Textrecargo->Text(), QStringLiteral("1.4"));
    EXPECT_EQ(f->Textiva->Text(), QStringLiteral("21"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FormFacturaVentaTest, EditionsByCompanyCode) {
    struct Case {
        const char* empresa;
        bool cuentaVisible;
        bool importarIdle;
        bool importarEnNuevo;
        const char* etiquetaLinea; // the line labels emptied
    };
    const Case cases[] = {{"KOVA", true, false, true, "0.00"},
                          {"TORVELANDI", false, true, true, "0.000"},
                          {"MARVOLENTICA", false, true, true, "0.00"},
                          {"kova", false, true, true, "0.00"},
                          {"", false, true, true, "0.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empresa);
        Abrir(c.empresa);
        EXPECT_EQ(f->CheckCuenta->Visible(), c.cuentaVisible);
        EXPECT_FALSE(f->CheckCuenta->isEnabled());
        EXPECT_TRUE(f->CommandImportar->Visible());
        EXPECT_EQ(f->CommandImportar->isEnabled(), c.importarIdle);
        EXPECT_EQ(f->Labelsubtotal->Caption(), QString::fromLatin1(c.etiquetaLinea));
        f->Commandnuevo->Press();
        EXPECT_EQ(f->CommandImportar->isEnabled(), c.importarEnNuevo);
        f->Commandcancelar->Press();
        EXPECT_EQ(f->CommandImportar->isEnabled(), c.importarIdle);
        f->Commandcancelar->Press();
        EXPECT_FALSE(f->IsLoaded());
    }
}

TEST_F(FormFacturaVentaTest, ModesSetTheStatesOfTheirTable) {
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("10/01/2026"), {L("A", 1, "10")});
    // Frames (customer, invoice, totals), mode buttons, Aceptar and Cancelar, printing, the
    // account line and the import, the number list.
    struct Case {
        const char* pasos;
        const char* kova;
        const char* otra;
    };
    const Case cases[] = {
        {"", "101 1111 01 0000 1", "101 1111 01 0001 1"},
        // A new invoice is printed only once stored: its print buttons stay off.
        {"N", "011 0000 11 0011 0", "011 0000 11 0011 0"},
        {"O", "010 0000 11 1110 1", "010 0000 11 1111 1"},
        {"M", "011 0000 11 1110 1", "011 0000 11 1111 1"},
        {"B", "010 0000 11 0000 1", "010 0000 11 0001 1"},
        {"NC", "101 1111 01 0000 1", "101 1111 01 0001 1"},
        {"OC", "101 1111 01 0000 1", "101 1111 01 0001 1"},
        {"MC", "101 1111 01 0000 1", "101 1111 01 0001 1"},
        {"BC", "101 1111 01 0000 1", "101 1111 01 0001 1"},
        {"NCOCMCBC", "101 1111 01 0000 1", "101 1111 01 0001 1"},
    };
    for (const char* empresa : {"KOVA", "MARVOLENTICA"}) {
        const bool kova = QLatin1String(empresa) == QLatin1String("KOVA");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(empresa) + " " + c.pasos);
            Abrir(empresa);
            ElegirCliente("11111111H");
            for (const char* p = c.pasos; *p; ++p) {
                switch (*p) {
                case 'N':
                    f->Commandnuevo->Press();
                    break;
                case 'O':
                    f->Commandconsultar->Press();
                    break;
                case 'M':
                    f->Commandmodificar->Press();
                    break;
                case 'B':
                    f->Commandborrar->Press();
                    break;
                case 'C':
                    f->Commandcancelar->Press();
                    break;
                }
            }
            EXPECT_EQ(Estados(f), QString::fromLatin1(kova ? c.kova : c.otra));
            const QChar last = QLatin1Char(*c.pasos ? c.pasos[strlen(c.pasos) - 1] : 'C');
            EXPECT_EQ(Letra(f->modo), last == u'C' ? QString() : QString(last));
            CloseAllWindows();
        }
    }
}

TEST_F(FormFacturaVentaTest, NewProposesTheCountersNextNumberAfterTheCustomersNumbers) {
    Guardada(QStringLiteral("11111111H"), 2026, 3, QStringLiteral("10/01/2026"), {L("A", 1, "1")});
    Guardada(QStringLiteral("11111111H"), 2026, 7, QStringLiteral("10/02/2026"), {L("A", 1, "1")});
    Guardada(QStringLiteral("22222222J"), 2026, 9, QStringLiteral("10/02/2026"), {L("A", 1, "1")});
    Abrir();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    EXPECT_EQ(Entries(f->Comboejerciciofactura), QStringList{"2026"});
    EXPECT_EQ(Entries(f->Combonumerofactura), (QStringList{"00003", "00007", "00010"}));
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00010"));
    EXPECT_EQ(f->Textfechafactura->Text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(f->Comboformapagofactura->Text(), QStringLiteral("369"));
    EXPECT_EQ(FilaRejilla(0), (QStringList{"Referencia", "Descripción", "Unidades", "Precio",
                                           "Subtotal", "Descuento", "Total"}));
    EXPECT_EQ(Focused(), f->Comboejerciciofactura);

    // Another customer, a year without invoices: the first number.
    f->Commandcancelar->Press();
    Clock::Set(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    ElegirCliente("22222222J");
    f->Commandnuevo->Press();
    EXPECT_EQ(Entries(f->Comboejerciciofactura), QStringList{"2027"});
    EXPECT_EQ(Entries(f->Combonumerofactura), QStringList{"00001"});
    // The new invoice takes the rates of the customer's VAT type.
    EXPECT_EQ(f->Textiva->Text(), QStringLiteral("10"));
    EXPECT_EQ(f->Textrecargo->Text(), QStringLiteral("1.4"));
}

TEST_F(FormFacturaVentaTest, NoCustomerNoScreen) {
    Db().Execute(QStringLiteral("DELETE FROM clientes"));
    WriteFile(QStringLiteral("config.ini"), "MARVOLENTICA\n");
    auto* form = new FormFacturaVenta;
    form->Load();
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("No hay datos disponibles")});
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
}

TEST_F(FormFacturaVentaTest, DateBoxAndEnterAlongTheDocumentData) {
    Abrir();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    f->Textfechafactura->SetFocus();
    TypeText(f->Textfechafactura, QStringLiteral("5/3/2026"));
    PressKey(f->Textfechafactura, Qt::Key_Return);
    EXPECT_EQ(f->Textfechafactura->Text(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(Focused(), f->Comboformapagofactura);
    PressKey(f->Comboformapagofactura, Qt::Key_Return);
    EXPECT_EQ(Focused(), f->Comborecibosfactura);
    EXPECT_TRUE(f->Calendario->Visible());
    PressKey(f->Comborecibosfactura, Qt::Key_Return);
    EXPECT_EQ(Focused(), f->Textreferencia);
    EXPECT_FALSE(f->Calendario->Visible());
    // Letters do nothing in the year list; Enter moves on.
    f->Comboejerciciofactura->SetFocus();
    TypeText(f->Comboejerciciofactura, QStringLiteral("x"));
    EXPECT_EQ(f->Comboejerciciofactura->Text(), QStringLiteral("2026"));
}

} // namespace
