// The party search over a long supplier table: filling the four lists, and a pick in each of
// them (the search, the alignment of the other lists and the display of the record).
#include "../bench_support.h"
#include "common/database.h"
#include "common/msgbox.h"
#include "parties/ui/fproveedores.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Rows FillSuppliers inserts, and so the length of each search list.
constexpr int kSuppliers = 20000;

// A small fixed generator, so every run works on the same table.
class Numbers {
public:
    // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so the sequence depends
    // only on the seed.
    unsigned Next() {
        state_ = state_ * 1103515245u + 12345u;
        // Drops the low 8 bits and keeps the next 24, so results lie in 0..16777215.
        return (state_ >> 8) & 0xFFFFFF;
    }

private:
    // A fixed seed: each new Numbers repeats the same sequence from the start.
    unsigned state_ = 2024;
};

// Fifteen words; with two words per trade name there are only 225 combinations over 20,000
// suppliers, which is why trade names repeat.
const char* const kWords[] = {"ALMACENES", "DISTRIBUCIONES", "HERMANOS", "SUMINISTROS", "GARCÍA",
                              "MUÑOZ",     "LEVANTE",        "NORTE",    "IBÉRICA",     "TÉCNICOS",
                              "PAPELERÍA", "FERRETERÍA",     "CASTILLA", "OFICINA",     "EXPRESS"};

// `words` draws from kWords joined by single spaces; the same word can appear twice.
QString Name(Numbers& n, int words) {
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << QString::fromUtf8(kWords[n.Next() % std::size(kWords)]);
    return parts.join(QLatin1Char(' '));
}

// Each row consumes draws in a fixed order: NIF, fiscal choice, three words when a fiscal name is
// kept, trade choice, two words when a trade name is kept; so the table is the same on every run.
void FillSuppliers(Database& db) {
    Numbers n;
    Transaction tx(db);
    QStringList marks;
    // One placeholder per column in the INSERT list; the count must match both the 38 columns and
    // the 38 values bound below.
    for (int i = 0; i < 38; ++i)
        marks << QStringLiteral("?");
    const QString sql =
        QStringLiteral(
            "INSERT INTO proveedores (codigo_proveedor, nif_proveedor, nombre_proveedor, "
            "apellidos_proveedor, nombrecomercial_proveedor, domicilio_proveedor, "
            "poblacion_proveedor, provincia_proveedor, nacionalidad_proveedor, "
            "codigopostal_proveedor, telefono1_proveedor, telefono2_proveedor, movil1_proveedor, "
            "movil2_proveedor, web_proveedor, email_proveedor, fax_proveedor, contacto1_proveedor, "
            "contacto1telefono_proveedor, contacto1email_proveedor, contacto2_proveedor, "
            "contacto2telefono_proveedor, contacto2email_proveedor, contacto3_proveedor, "
            "contacto3telefono_proveedor, contacto3email_proveedor, banco_proveedor, "
            "sucursal_proveedor, digitocontrol_proveedor, numerocuenta_proveedor, "
            "diacobro1_proveedor, diacobro2_proveedor, formapago_proveedor, mailing_proveedor, "
            "nombrefiscal_proveedor, alta_proveedor, observaciones_proveedor, iban_proveedor) "
            "VALUES (%1)")
            .arg(marks.join(QLatin1Char(',')));
    for (int i = 0; i < kSuppliers; ++i) {
        // "B" and eight digits, zero padded: a draw of 1234 gives "B00001234".
        const QString nif =
            QStringLiteral("B%1").arg(n.Next() % 100000000, 8, 10, QLatin1Char('0'));
        // About one in twenty has no fiscal name and one in ten no trade name; trade names
        // repeat often.
        const QString fiscal =
            n.Next() % 20 == 0 ? QString() : Name(n, 3) + QStringLiteral(" SL %1").arg(i);
        const QString trade = n.Next() % 10 == 0 ? QString() : Name(n, 2);
        // The code is "P" and six padded digits of the index (42 gives "P000042"), unique and
        // sorted in insertion order.
        db.Execute(sql, {QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
                         nif,
                         QStringLiteral("JUAN"),
                         QStringLiteral("PÉREZ LÓPEZ"),
                         trade,
                         QStringLiteral("CALLE MAYOR, %1").arg(i % 200),
                         QStringLiteral("MADRID"),
                         QStringLiteral("MADRID"),
                         QStringLiteral("ESPAÑA"),
                         28000 + i % 100,
                         910000000 + i,
                         0,
                         600000000 + i,
                         0,
                         QStringLiteral("www.example.com"),
                         QStringLiteral("info@example.com"),
                         0,
                         QStringLiteral("ANA"),
                         0,
                         QString(),
                         QString(),
                         0,
                         QString(),
                         QString(),
                         0,
                         QString(),
                         QStringLiteral("0049"),
                         QStringLiteral("1500"),
                         12,
                         1234567890LL,
                         5,
                         20,
                         QStringLiteral("CON"),
                         i % 2,
                         fiscal,
                         QStringLiteral("01/02/2020"),
                         QStringLiteral("Observaciones"),
                         QStringLiteral("ES12")});
    }
    // One commit covers all 20,000 inserts.
    tx.Commit();
}

// The screen in mode "O" over the long table, as a user has it.
struct Screen {
    // Pressing Commandconsultar after show puts the screen in the mode the benchmarks search in.
    Screen() {
        form.Load();
        form.show();
        form.Commandconsultar->Press();
    }
    // Declared before the form, so the script exists before the form is built and is destroyed
    // after it.
    MsgBoxScript boxes;
    Fproveedores form;
};

void BM_cargalistas(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.form.cargalistas();
        // Keeps the refill from being discarded as unused.
        benchmark::DoNotOptimize(s.form.Combonif->ListCount());
    }
    // The list length after the last refill.
    state.counters["entries"] = s.form.Combonif->ListCount();
}
BENCHMARK(BM_cargalistas)->Unit(benchmark::kMillisecond);

// A pick in the middle of one list: the search through that list, the three other lists
// aligned and the record shown.
void BM_buscanif(benchmark::State& state) {
    Screen s;
    // Indexed by the benchmark argument, in the same order as keys.
    ComboBox* lists[] = {s.form.Combonif, s.form.Combocodigo, s.form.Combonombrefiscal,
                         s.form.Combonombrecomercial};
    const char* keys[] = {"NIF", "CODIGO", "FISCAL", "COMERCIAL"};
    const auto key = state.range(0);
    ComboBox* list = lists[key];
    // The search key must name the list being picked from, or the search goes through another
    // list.
    s.form.search.tipobusqueda = QString::fromLatin1(keys[key]);
    int pick = list->ListCount() / 2;
    for (auto _ : state) {
        list->SetListIndex(pick);
        // A stride of 7919 spreads the picks across the list: with 20,000 entries, 10000 goes to
        // 17919, then to 5838.
        pick = (pick + 7919) % list->ListCount();
    }
    // A message box during the rounds means a pick was not found; this is checked once, after
    // every round.
    if (!s.boxes.Shown().empty())
        state.SkipWithError("a pick was not found");
}
// Registers four variants, one for each list.
BENCHMARK(BM_buscanif)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta(true);
    // Filled once before any benchmark runs, so every benchmark works on the same table.
    FillSuppliers(Db());
    return CorrerBenchmarks(argc, argv);
}
