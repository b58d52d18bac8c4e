#include "common/datafile.h"

#include "common/database.h"

#include <QFileInfo>
#include <QRegularExpression>

extern const char* const kSchemaSql;
extern const char* const kDemoSql;

void CrearDatos(const QString& path, bool demo) {
    if (QFileInfo::exists(path))
        throw DbError(0, QStringLiteral("El archivo '%1' ya existe").arg(path));
    auto db = Database::Create(path);
    Transaction tx(*db);
    db->ExecuteScript(QString::fromUtf8(kSchemaSql));
    if (demo)
        db->ExecuteScript(QString::fromUtf8(kDemoSql));
    tx.Commit();
}

QStringList RequiredTables() {
    static const QRegularExpression create(QStringLiteral("CREATE\\s+TABLE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    auto it = create.globalMatch(QString::fromUtf8(kSchemaSql));
    while (it.hasNext())
        tables << it.next().captured(1);
    return tables;
}

void CheckTables(Database& db) {
    for (const QString& table : RequiredTables()) {
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
            {table});
        if (rs.Eof())
            throw DbError(1, QStringLiteral("La base de datos '%1' no tiene la tabla '%2'")
                                 .arg(db.Path(), table));
    }
}
