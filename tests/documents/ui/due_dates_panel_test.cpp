// The payment method and receipt dates block as a document screen carries it: the method
// chosen, the terms and dates shown, the calendar pick of one date, and the failures.
#include "common/statement.h"
#include "common/ui/calendar.h"
#include "common/ui/form.h"
#include "common/values.h"
#include "documents/ui/due_dates_panel.h"
#include "reference/formapago_table.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QVBoxLayout>
#include <memory>
#include <string_view>

namespace {

// A screen with the block's controls in the tab order of the document screens.
class Pantalla : public Form {
public:
    Pantalla() {
        auto* v = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Textfechafactura, Comboformapagofactura, Labelformapagofacturadescripcion,
                 Labelformapagofacturavencimientos, Comborecibosfactura, Textdiacobro1})
            v->addWidget(w);
        Calendario->setParent(this);
        Calendario->setGeometry(200, 0, 250, 180);
        int tab = 0;
        for (Control* c : std::initializer_list<Control*>{Textfechafactura, Comboformapagofactura,
                                                          Comborecibosfactura, Textdiacobro1})
            c->TabIndex = tab++;
    }
    TextBox* Textfechafactura = new TextBox;
    ComboBox* Comboformapagofactura = new ComboBox;
    Label* Labelformapagofacturadescripcion = new Label;
    Label* Labelformapagofacturavencimientos = new Label;
    ComboBox* Comborecibosfactura = new ComboBox;
    TextBox* Textdiacobro1 = new TextBox;
    Calendar* Calendario = new Calendar;
    PanelVencimientos panel{{Comboformapagofactura, Labelformapagofacturadescripcion,
                             Labelformapagofacturavencimientos, Comborecibosfactura, Calendario,
                             Textfechafactura, Textdiacobro1},
                            QStringLiteral("la factura")};
};

class PanelVencimientosTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        Db().Execute(
            InsertInto(QStringLiteral("formapago"), ColumnasFormaPago()) +
            QStringLiteral("('369', '30/60/90 DIAS', 3, 30, 60, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                           "('CON', 'CONTADO', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                           "('NUL', 'SIN RECIBOS', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
        s = OpenScreen<Pantalla>();
        s->Calendario->SetVisible(false);
    }
    QStringList Recibos() const { return Entries(s->Comborecibosfactura); }
    void Elegir(const QString& codigo) {
        s->Comboformapagofactura->SetListIndex(s->Comboformapagofactura->findText(codigo));
    }
    Pantalla* s = nullptr;
};

TEST_F(PanelVencimientosTest, AMethodShowsItsNameTermsAndDatesFromTheDocumentDate) {
    s->Textfechafactura->SetText(QStringLiteral("10/04/2024"));
    s->Textdiacobro1->SetText(QStringLiteral("25"));
    EXPECT_TRUE(s->panel.LlenarFormasPago());
    EXPECT_EQ(Entries(s->Comboformapagofactura),
              (QStringList{QStringLiteral("369"), QStringLiteral("CON"), QStringLiteral("NUL")}));
    EXPECT_EQ(s->Labelformapagofacturadescripcion->Caption(), QStringLiteral("30/60/90 DIAS"));
    EXPECT_EQ(s->Labelformapagofacturavencimientos->Caption(),
              QStringLiteral("3/30,60,90,0,0,0,0,0,0,0,0,0,"));
    EXPECT_EQ(Recibos(), (QStringList{QStringLiteral("27/05/2024"), QStringLiteral("25/06/2024"),
                                      QStringLiteral("25/07/2024")}));
    EXPECT_EQ(s->panel.Recibos(), 3);
    // The first date is selected, which shows the calendar on it.
    EXPECT_EQ(s->Comborecibosfactura->ListIndex(), 0);
    EXPECT_TRUE(s->Calendario->Visible());
    EXPECT_EQ(s->Calendario->Value(), QDate(2024, 5, 27));

    // Another method: everything follows it, the calendar is hidden until a date is selected.
    Elegir(QStringLiteral("NUL"));
    EXPECT_EQ(s->Labelformapagofacturadescripcion->Caption(), QStringLiteral("SIN RECIBOS"));
    EXPECT_TRUE(Recibos().isEmpty());
    EXPECT_EQ(s->panel.Recibos(), 0);
    EXPECT_FALSE(s->Calendario->Visible());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PanelVencimientosTest, AnEmptyDateBoxTakesTodayFirst) {
    s->panel.MostrarFormaPago(QStringLiteral("CON"));
    EXPECT_EQ(Entries(s->Comboformapagofactura), QStringList{QStringLiteral("CON")});
    EXPECT_EQ(s->Textfechafactura->Text(), QStringLiteral("15/03/2026"));
    // Cash on a Sunday stays on the Sunday.
    EXPECT_EQ(Recibos(), QStringList{QStringLiteral("15/03/2026")});
}

TEST_F(PanelVencimientosTest, APickedDayReplacesOnlyTheSelectedDate) {
    s->Textfechafactura->SetText(QStringLiteral("10/04/2024"));
    s->Textdiacobro1->SetText(QStringLiteral("25"));
    s->panel.MostrarFormaPago(QStringLiteral("369"));
    s->Comborecibosfactura->SetListIndex(1);
    EXPECT_EQ(s->Calendario->Value(), QDate(2024, 6, 25));
    PickDay(s->Calendario, QDate(2024, 6, 28));
    EXPECT_EQ(Recibos(), (QStringList{QStringLiteral("27/05/2024"), QStringLiteral("28/06/2024"),
                                      QStringLiteral("25/07/2024")}));
    EXPECT_EQ(s->Comborecibosfactura->ListIndex(), 1);
    EXPECT_TRUE(s->Calendario->Visible());

    // Choosing the method again computes every date anew.
    s->Comboformapagofactura->SetListIndex(0);
    EXPECT_EQ(Recibos()[1], QStringLiteral("25/06/2024"));
}

TEST_F(PanelVencimientosTest, APickWithNoDateSelectedChangesNothing) {
    s->panel.MostrarFormaPago(QStringLiteral("NUL"));
    s->Calendario->SetVisible(true);
    PickDay(s->Calendario, QDate(2026, 3, 20));
    EXPECT_TRUE(Recibos().isEmpty());
}

// A method that cannot be scheduled keeps what was shown. A code no longer stored stays chosen;
// a date that is none puts the list back on the method shown, so that the code and the count a
// save stores belong together.
TEST_F(PanelVencimientosTest, FailuresKeepWhatWasShown) {
    struct Case {
        const char* what;
        const char* fecha;
        const char* mensaje;
        const char* codigo; // the list's choice afterwards
        bool borrada;       // the method chosen is deleted first
    };
    const Case cases[] = {
        {"a date box that holds no date", "31/02/2024",
         "La fecha de la factura («31/02/2024») no es una fecha válida: no se pueden calcular las "
         "fechas de los recibos. Escríbala como dd/mm/aaaa y vuelva a elegir la forma de pago.",
         "369", false},
        {"a code no longer stored", "10/04/2024",
         "No se ha encontrado la forma de pago seleccionada. Por favor, revise el código", "369",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->Textfechafactura->SetText(QStringLiteral("10/04/2024"));
        ASSERT_TRUE(s->panel.LlenarFormasPago());
        const QStringList antes = Recibos();
        if (c.borrada)
            Db().Execute(QStringLiteral("DELETE FROM formapago WHERE codigo_formapago = 'CON'"));
        boxes.Clear();
        s->Textfechafactura->SetText(QString::fromLatin1(c.fecha));
        Elegir(QStringLiteral("CON"));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Aviso"));
        EXPECT_EQ(s->Comboformapagofactura->Text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(s->Labelformapagofacturadescripcion->Caption(), QStringLiteral("30/60/90 DIAS"));
        EXPECT_EQ(Recibos(), antes);
        EXPECT_EQ(s->panel.Recibos(), 3);
        EXPECT_FALSE(s->Calendario->Visible());
    }

    // A stored document whose date is none: no method is shown to go back to, so none is shown
    // for its code either.
    boxes.Clear();
    s->Textfechafactura->SetText(QStringLiteral("31/02/2024"));
    s->panel.Vaciar();
    s->panel.MostrarFormaPago(QStringLiteral("369"));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(s->Comboformapagofactura->Text(), QStringLiteral("369"));
    EXPECT_EQ(s->Labelformapagofacturadescripcion->Caption(), QString());
    EXPECT_TRUE(Recibos().isEmpty());
    EXPECT_EQ(s->panel.Recibos(), 0);
}

// Receipt dates past the calendar's last day are refused with a message, and the block stays on
// the method shown, as for a date that is none.
TEST_F(PanelVencimientosTest, DatesBeyondTheCalendarAreRefused) {
    for (const char* fecha : {"31/12/9999", "15/12/9999"}) {
        SCOPED_TRACE(fecha);
        s->Textfechafactura->SetText(QStringLiteral("10/04/2024"));
        ASSERT_TRUE(s->panel.LlenarFormasPago());
        s->Comboformapagofactura->SetListIndex(2); // "NUL": no receipts
        const QStringList antes = Recibos();
        boxes.Clear();
        s->Textfechafactura->SetText(QString::fromLatin1(fecha));
        Elegir(QStringLiteral("369"));
        EXPECT_EQ(boxes.Texts(),
                  std::vector<QString>{
                      QStringLiteral("Las fechas de los recibos pasarían del 31/12/9999, el "
                                     "último día del calendario: revise la fecha de la factura "
                                     "(«%1») y vuelva a elegir la forma de pago.")
                          .arg(QString::fromLatin1(fecha))});
        EXPECT_EQ(s->Comboformapagofactura->Text(), QStringLiteral("NUL"));
        EXPECT_EQ(s->Labelformapagofacturadescripcion->Caption(), QStringLiteral("SIN RECIBOS"));
        EXPECT_EQ(Recibos(), antes);
        EXPECT_EQ(s->panel.Recibos(), 0);
    }
    // Near the end, a method whose dates still fit is scheduled.
    s->Textfechafactura->SetText(QStringLiteral("30/12/9999"));
    Elegir(QStringLiteral("CON"));
    EXPECT_EQ(Recibos(), QStringList{QStringLiteral("30/12/9999")});
}

TEST_F(PanelVencimientosTest, NoPaymentMethodStored) {
    Db().Execute(QStringLiteral("DELETE FROM formapago"));
    EXPECT_FALSE(s->panel.LlenarFormasPago());
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No hay datos de formas de pago disponibles")});
    EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
    EXPECT_EQ(s->Comboformapagofactura->ListCount(), 0);
}

TEST_F(PanelVencimientosTest, EnterMovesOnAndTheDateListShowsTheCalendar) {
    s->Textfechafactura->SetText(QStringLiteral("10/04/2024"));
    s->panel.LlenarFormasPago();
    s->Calendario->SetVisible(false);
    s->Comboformapagofactura->SetFocus();
    PressKey(s->Comboformapagofactura, Qt::Key_Return);
    EXPECT_EQ(Focused(), s->Comborecibosfactura);
    EXPECT_TRUE(s->Calendario->Visible());
    PressKey(s->Comborecibosfactura, Qt::Key_Return);
    EXPECT_EQ(Focused(), s->Textdiacobro1);

    s->panel.Vaciar();
    EXPECT_EQ(s->Comboformapagofactura->ListCount(), 0);
    EXPECT_EQ(s->Labelformapagofacturadescripcion->Caption(), QString());
    EXPECT_EQ(s->Labelformapagofacturavencimientos->Caption(), QString());
    EXPECT_TRUE(Recibos().isEmpty());
}

} // namespace
