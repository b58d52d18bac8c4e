// A program folder whose datos.mdb has the invoice tables and the counters.
#pragma once

#include "common/database.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class InvoicesTest : public ProgramFolderTest {
protected:
    explicit InvoicesTest(bool demo = false) : ProgramFolderTest(demo), demo_(demo) {}
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Until the data tool applies the migrations, load this one from the source tree.
        if (Db().OpenRecordset(
                    QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'series'"))
                .Eof()) {
            QFile sql(QFileInfo(QStringLiteral(__FILE__))
                          .dir()
                          .filePath(QStringLiteral("../../db/migrations/002-facturas.sql")));
            ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
            Db().ExecuteScript(QString::fromUtf8(sql.readAll()));
            QFile rows(QFileInfo(QStringLiteral(__FILE__))
                           .dir()
                           .filePath(QStringLiteral("../../db/demo/002-facturas.sql")));
            if (demo_ && rows.open(QIODevice::ReadOnly))
                Db().ExecuteScript(QString::fromUtf8(rows.readAll()));
        }
    }

private:
    bool demo_;
};
