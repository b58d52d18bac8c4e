/*
 * Exercises the zip helpers end to end inside a temporary folder: packing files, listing an
 * archive, unpacking chosen entries by name, and reading one entry into memory. Hostile names,
 * links, bombs and damage come from archives built by hand with ZipWriter, some patched byte by
 * byte through DataOffset and DeclareSize. ErrorOf turns each expected ArchiveError into its
 * number so cases compare plain integers. Most refused operations are also checked to have written
 * nothing and to have left earlier files and archives as they were.
 */
#include "common/archive.h"
#include "support/archive_files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

class ArchiveTest : public ::testing::Test {
protected:
    // Every helper resolves names inside dir, so each test works in its own empty QTemporaryDir
    // and never touches other files.
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }
    QByteArray ReadFile(const QString& path) const {
        QFile file(path);
        // A fixed marker instead of an empty array, so a missing file never compares equal to
        // expected empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // A folder of the test's own, empty.
    QString Folder(const QString& name) const {
        // mkpath also succeeds when the folder already exists, which lets loops call Folder again
        // for each case.
        QDir(dir.path()).mkpath(name);
        return Path(name);
    }
    QStringList FilesIn(const QString& folder) const {
        // Hidden and system entries are listed too, so a leftover temporary whose name starts with
        // a dot still shows in the counts.
        return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    }

    QTemporaryDir dir;
};

// Runs `action` and returns the number of the ArchiveError it raised (0: none), checking that
// the error says something.
template <class F> int ErrorOf(F&& action) {
    // Exceptions of any other type are not caught here and reach the test.
    try {
        action();
    } catch (const ArchiveError& e) {
        EXPECT_FALSE(e.Description().isEmpty());
        return e.Number();
    }
    return 0;
}

QByteArray RandomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run, so a failure can be reproduced.
    QRandomGenerator gen(7);
    for (char& c : bytes)
        c = char(gen.bounded(256));
    return bytes;
}

// Where the data of the archive's n-th entry starts (after its local header).
qsizetype DataOffset(const QByteArray& zip, int n) {
    // The ZIP local file header signature; the loop skips n headers, each search starting past the
    // previous signature.
    qsizetype at = zip.indexOf("PK\x03\x04");
    for (int i = 0; i < n; ++i)
        at = zip.indexOf("PK\x03\x04", at + 4);
    auto le16 = [&](qsizetype p) { return int(uchar(zip[p])) | int(uchar(zip[p + 1])) << 8; };
    // The fixed local header is 30 bytes, followed by the name (length at offset 26) and the extra
    // field (length at offset 28). For a name of 11 bytes and no extra field the data starts 41
    // bytes after the signature.
    return at + 30 + le16(at + 26) + le16(at + 28);
}

// Sets the declared unpacked size of every entry, in the local headers and in the central
// directory, as a hostile archive would.
void DeclareSize(QByteArray& zip, quint32 size) {
    // Writes size little-endian over all four bytes of the field, in every header carrying the
    // given signature.
    auto patch = [&](const char* signature, int offset) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            for (int i = 0; i < 4; ++i)
                zip[at + offset + i] = char((size >> (8 * i)) & 0xFF);
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
}

TEST_F(ArchiveTest, PacksFilesAndAPackageOfArchivesAndUnpacksThemByteForByte) {
    // The exchange: each text file packed on its own, then both archives in one package.
    const QByteArray headers = "1\r\nAV\r\n 2024 \r\nCA\xD1"
                               "A\r\n";
    const QByteArray lines = RandomBytes(200000);
    const QString send = Folder(QStringLiteral("enviar"));
    Write(QStringLiteral("enviar/pedidoC.txt"), headers);
    Write(QStringLiteral("enviar/pedidoD.txt"), lines);
    PackFiles(send + QStringLiteral("/pedidoC.zip"), {send + QStringLiteral("/pedidoC.txt")});
    PackFiles(send + QStringLiteral("/pedidoD.zip"), {send + QStringLiteral("/pedidoD.txt")});
    PackFiles(send + QStringLiteral("/pedido.jpg"),
              {send + QStringLiteral("/pedidoC.zip"), send + QStringLiteral("/pedidoD.zip")});

    // The package lists the two archives under their bare file names, not the full paths they were
    // packed from.
    const auto entries = ListArchive(send + QStringLiteral("/pedido.jpg"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, QStringLiteral("pedidoC.zip")); // the file name alone
    EXPECT_EQ(entries[1].name, QStringLiteral("pedidoD.zip"));
    EXPECT_FALSE(entries[0].folder || entries[0].link);
    EXPECT_TRUE(entries[0].modified.isValid());

    const QString receive = Folder(QStringLiteral("recibir"));
    QFile::copy(send + QStringLiteral("/pedido.jpg"), receive + QStringLiteral("/pedido.jpg"));
    // A stale pedidoC.txt, so the test sees unpacking replace an existing file.
    Write(QStringLiteral("recibir/pedidoC.txt"), "de un paquete anterior");
    EXPECT_EQ(UnpackArchive(receive + QStringLiteral("/pedido.jpg"),
                            {QStringLiteral("pedidoC.zip"), QStringLiteral("pedidoD.zip")},
                            receive),
              QStringList({receive + QStringLiteral("/pedidoC.zip"),
                           receive + QStringLiteral("/pedidoD.zip")}));
    UnpackArchive(receive + QStringLiteral("/pedidoC.zip"), {QStringLiteral("pedidoC.txt")},
                  receive);
    UnpackArchive(receive + QStringLiteral("/pedidoD.zip"), {QStringLiteral("pedidoD.txt")},
                  receive);
    EXPECT_EQ(ReadFile(receive + QStringLiteral("/pedidoC.txt")), headers); // replaced
    EXPECT_EQ(ReadFile(receive + QStringLiteral("/pedidoD.txt")), lines);
    // The header text is only a few bytes, so an archive under 200 bytes shows that it was
    // compressed.
    EXPECT_LT(QFileInfo(send + QStringLiteral("/pedidoC.zip")).size(), 200); // compressed
    // No temporary file is left behind on either side.
    EXPECT_EQ(FilesIn(send).size(), 5);
    // Each side holds five files: the two texts, the two archives and pedido.jpg.
    EXPECT_EQ(FilesIn(receive).size(), 5);

    // The upper-case name still finds pedidoD.txt, so the look-up by name ignores letter case.
    EXPECT_EQ(
        ReadArchiveEntry(send + QStringLiteral("/pedidoD.zip"), QStringLiteral("PEDIDOD.TXT")),
        lines);
}

TEST_F(ArchiveTest, UnpacksOnlyTheNamedEntriesMatchedIgnoringCaseAndFolders) {
    // Five entries: the wanted file inside a folder, a second pedidoD.txt both inside a folder and
    // at the top, a folder entry, and one that is not asked for.
    ZipWriter zip;
    zip.Add("ENVIAR/PEDIDOC.TXT", "cabeceras");
    zip.Add("otra/pedidoD.txt", "lineas de una carpeta");
    zip.Add("pedidoD.txt", "lineas");
    zip.Add("ENVIAR/", "");
    zip.Add("pkzip.exe", "no se pide");
    const QString archive = Write(QStringLiteral("pedido.jpg"), zip.Bytes());
    const QString out = Folder(QStringLiteral("recibir"));

    // falta.txt is missing from the archive and PEDIDOC.TXT repeats a name already asked for;
    // neither is an error, and each file is written once.
    const QStringList written =
        UnpackArchive(archive,
                      {QStringLiteral("pedidoC.txt"), QStringLiteral("pedidoD.txt"),
                       QStringLiteral("falta.txt"), QStringLiteral("PEDIDOC.TXT")},
                      out);
    EXPECT_EQ(written, QStringList({out + QStringLiteral("/pedidoC.txt"),
                                    out + QStringLiteral("/pedidoD.txt")}));
    EXPECT_EQ(ReadFile(out + QStringLiteral("/pedidoC.txt")), "cabeceras"); // the caller's name
    EXPECT_EQ(ReadFile(out + QStringLiteral("/pedidoD.txt")), "lineas"); // the one without folder
    EXPECT_EQ(FilesIn(out),
              QStringList({QStringLiteral("pedidoC.txt"), QStringLiteral("pedidoD.txt")}));
    // The folder entry ENVIAR/ creates no directory.
    EXPECT_TRUE(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // Reading by path inside the archive, as the workbook reader does.
    const ZipArchive open = ZipArchive::Open(archive);
    // A full path matches ignoring case, with the backslash taken as a folder separator.
    EXPECT_EQ(open.Read(QStringLiteral("enviar\\pedidoc.txt")), "cabeceras");
    // Find matches the whole stored path, whereas FindFile and Unpack also match on the last part.
    EXPECT_EQ(open.Find(QStringLiteral("pedidoC.txt")), -1); // a path, not a last part
    EXPECT_EQ(ErrorOf([&] { open.Read(QStringLiteral("falta.txt")); }), kZipNoEntry);
    EXPECT_EQ(ErrorOf([&] { open.Read(QStringLiteral("ENVIAR/")); }), kZipNoEntry);
}

// Two entries a name could be, told apart only by letter case or by their folder, are
// refused as ambiguous, whichever comes first, and nothing is written; one without folder
// still wins over one inside a folder.
TEST_F(ArchiveTest, TwoEntriesANameCouldBeAreRefusedAsAmbiguous) {
    const struct {
        std::vector<QByteArray> stored;
        // Each entry stores its own name as its data, so the data returned shows which entry was
        // taken.
        const char* taken; // the entry's data; nullptr: refused
    } cases[] = {
        {{"PEDIDOC.ZIP", "pedidoC.zip"}, nullptr},
        {{"pedidoC.zip", "PEDIDOC.ZIP"}, nullptr},
        {{"a/pedidoC.zip", "b/PedidoC.zip"}, nullptr},
        {{"a/PEDIDOC.ZIP", "pedidoC.zip"}, "pedidoC.zip"},
        {{"pedidoc.zip", "otro.zip"}, "pedidoc.zip"},
    };
    for (const auto& c : cases) {
        ZipWriter zip;
        QByteArray shown;
        for (const QByteArray& name : c.stored) {
            zip.Add(name, name);
            shown += name + ' ';
        }
        SCOPED_TRACE(shown.toStdString());
        const QString archive = Write(QStringLiteral("pedido.jpg"), zip.Bytes());
        // Out stays empty from one case to the next, because the refused cases write nothing and
        // the taken cases never unpack.
        const QString out = Folder(QStringLiteral("recibir"));
        const ZipArchive open = ZipArchive::Open(archive);
        if (!c.taken) {
            try {
                open.FindFile(QStringLiteral("pedidoC.zip"));
                ADD_FAILURE() << "taken";
            } catch (const ArchiveError& e) {
                EXPECT_EQ(e.Number(), kZipAmbiguous);
                // The message names the archive path and both stored names, in the order they
                // appear in the archive.
                EXPECT_EQ(e.Description(),
                          QStringLiteral("El archivo comprimido %1 tiene dos entradas que pueden "
                                         "ser pedidoC.zip, «%2» y «%3» (sus nombres solo se "
                                         "distinguen por mayúsculas y minúsculas, o por la "
                                         "carpeta): no se sabe cuál de ellas tomar, y no se toma "
                                         "ninguna")
                              .arg(archive, QString::fromUtf8(c.stored[0]),
                                   QString::fromUtf8(c.stored[1])));
            }
            // Unpack refuses the same name for the same reason, before anything is written.
            EXPECT_EQ(ErrorOf([&] { open.Unpack({QStringLiteral("pedidoC.zip")}, out); }),
                      kZipAmbiguous);
            EXPECT_TRUE(FilesIn(out).isEmpty());
        } else {
            // An entry at the top level is taken over one inside a folder, and a single match is
            // taken whatever its letter case.
            EXPECT_EQ(open.Read(open.FindFile(QStringLiteral("pedidoC.zip"))), c.taken);
        }
    }
}

TEST_F(ArchiveTest, NeverWritesAnEntryThatLeavesTheFolderOrIsALink) {
    struct Case {
        QByteArray stored;
        bool link;
    };
    // Every escape would land in the test's own folder, around the target dentro/recibir: an
    // absolute name too names a file there, so no file of the machine is looked at.
    const QByteArray absolute = Path(QStringLiteral("x")).toUtf8();
    // The absolute-name cases assume a path that starts with a slash.
    ASSERT_TRUE(absolute.startsWith('/'));
    // The last part of every name is x, so asking for x below picks the hostile entry. The last
    // two cases are plain names stored as links.
    const Case cases[] = {
        {"../x", false},   {"../../x", false}, {"a/../../x", false}, {"/x", false},
        {absolute, false}, {"..\\x", false},   {"C:/x", false},      {"C:\\tmp\\x", false},
        {"x", true},       {"dir/x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ZipWriter zip;
        zip.Add("seguro.txt", "bien");
        zip.entries.push_back({c.stored, "/etc/passwd", c.link});
        const QString archive = Write(QStringLiteral("hostil.zip"), zip.Bytes());
        const QString out = Folder(QStringLiteral("dentro/recibir"));
        const ZipArchive open = ZipArchive::Open(archive);
        // The opened archive reports the link flag as it was stored.
        EXPECT_EQ(open.Entries().back().link, c.link);

        // A request that includes the harmless seguro.txt still fails as a whole.
        EXPECT_EQ(ErrorOf([&] {
                      open.Unpack({QStringLiteral("seguro.txt"), QStringLiteral("x")}, out);
                  }),
                  kZipUnsafeName);
        // Reading the same entry into memory by index is refused as well.
        EXPECT_EQ(ErrorOf([&] { open.Read(int(open.Entries().size()) - 1); }), kZipUnsafeName);
        // Nothing at all was written, neither the safe entry nor anything around the folder.
        EXPECT_TRUE(FilesIn(out).isEmpty());
        EXPECT_TRUE(FilesIn(Path(QStringLiteral("dentro"))).isEmpty());
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("x"))));
    }

    // Names the caller gives must be plain file names.
    ZipWriter zip;
    zip.Add("x", "dato");
    const QString archive = Write(QStringLiteral("normal.zip"), zip.Bytes());
    const QString out = Folder(QStringLiteral("salida"));
    // The caller's names must be bare file names; empty, dot and dot-dot are refused too, with an
    // error number different from hostile stored names.
    for (const char* bad : {"../x", "sub/x", "sub\\x", "/x", "C:x", "", ".", ".."})
        EXPECT_EQ(ErrorOf([&] { UnpackArchive(archive, {QString::fromUtf8(bad)}, out); }),
                  kZipBadName)
            << bad;
    // A link planted where the file goes is not written through.
    QFile::link(Path(QStringLiteral("fuera.txt")), out + QStringLiteral("/x"));
    // A link, created just above, sits at the target path and points to a file that does not exist
    // yet. Unpacking refuses it instead of writing through it, so fuera.txt is never created.
    EXPECT_EQ(ErrorOf([&] { UnpackArchive(archive, {QStringLiteral("x")}, out); }), kZipUnsafeName);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("fuera.txt"))));
}

TEST_F(ArchiveTest, RefusesBombsCountingWhatComesOutNotWhatIsDeclared) {
    // 8 << 20 is 8,388,608 bytes of zeros, which compress to a few kilobytes.
    const QByteArray zeros(8 << 20, '\0');
    ZipWriter zip;
    zip.Add("bomba.txt", zeros);
    const QByteArray bomb = zip.Bytes();
    ASSERT_LT(bomb.size(), 64 * 1024); // a few kilobytes that unpack to 8 MiB
    const QString out = Folder(QStringLiteral("salida"));
    Write(QStringLiteral("salida/bomba.txt"), "anterior");
    // At most 100 entries and 1 << 20 = 1,048,576 unpacked bytes, as the cases below show: 101
    // entries and 8 MiB are refused.
    const ArchiveLimits small{100, 1 << 20};

    const QString honest = Write(QStringLiteral("bomba.zip"), bomb);
    EXPECT_EQ(ErrorOf([&] { UnpackArchive(honest, {QStringLiteral("bomba.txt")}, out, small); }),
              kZipTooBig);
    EXPECT_EQ(ErrorOf([&] { ReadArchiveEntry(honest, QStringLiteral("bomba.txt"), small); }),
              kZipTooBig);
    // Within the default limits the same archive is fine.
    EXPECT_EQ(ReadArchiveEntry(honest, QStringLiteral("bomba.txt")), zeros);

    // The same bomb declaring a few bytes only: stopped as soon as more comes out.
    QByteArray lying = bomb;
    // With the declared sizes set to 100, the limit check on the headers passes; output beyond the
    // declaration is then reported as damage, not as too big.
    DeclareSize(lying, 100);
    const QString liar = Write(QStringLiteral("mentira.zip"), lying);
    EXPECT_EQ(ErrorOf([&] { UnpackArchive(liar, {QStringLiteral("bomba.txt")}, out, small); }),
              kZipDamaged);
    EXPECT_EQ(ReadFile(out + QStringLiteral("/bomba.txt")), "anterior");
    EXPECT_EQ(FilesIn(out).size(), 1);

    // Several entries together count against one limit.
    ZipWriter many;
    for (int i = 0; i < 3; ++i)
        many.Add(QByteArray("parte") + QByteArray::number(i), QByteArray(400 << 10, 'a'));
    const QString parts = Write(QStringLiteral("partes.zip"), many.Bytes());
    EXPECT_EQ(ErrorOf([&] {
                  UnpackArchive(parts,
                                {QStringLiteral("parte0"), QStringLiteral("parte1"),
                                 QStringLiteral("parte2")},
                                out, small);
              }),
              kZipTooBig);
    EXPECT_EQ(UnpackArchive(parts, {QStringLiteral("parte0"), QStringLiteral("parte1")}, out, small)
                  .size(),
              2);

    // Too many entries is refused on opening.
    ZipWriter crowd;
    for (int i = 0; i < 101; ++i)
        crowd.Add(QByteArray::number(i), "x");
    const QString crowded = Write(QStringLiteral("muchas.zip"), crowd.Bytes());
    EXPECT_EQ(ErrorOf([&] { ListArchive(crowded, small); }), kZipTooMany);
    // The default limits accept the same 101 entries.
    EXPECT_EQ(ListArchive(crowded).size(), 101u);
}

TEST_F(ArchiveTest, DamagedOrTruncatedArchivesAreClearErrorsAndChangeNothing) {
    ZipWriter zip;
    zip.Add("pedidoC.txt", RandomBytes(3000));
    zip.entries.push_back({"pedidoD.txt", RandomBytes(3000), false, true}); // stored as is
    const QByteArray good = zip.Bytes();
    // Offset of the data of the second entry, whose bytes are stored uncompressed, so one changed
    // byte stays a valid stream.
    const qsizetype storedData = DataOffset(good, 1);

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray flipped = good;
    // The headers are left unchanged, so only a check of the unpacked data can catch this change.
    flipped[storedData + 100] = char(flipped[storedData + 100] ^ 0x55);
    QByteArray badDeflate = good;
    for (int i = 0; i < 40; ++i)
        badDeflate[DataOffset(good, 0) + i] = char(0xFF); // pedidoC.txt's compressed stream
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"plain text", "pedidoC.txt\r\n1\r\n2\r\n"},
        {"first ten bytes", good.left(10)},
        {"half", good.left(good.size() / 2)},
        {"all but the last byte", good.chopped(1)},
        {"a flipped data byte", flipped},
        {"a broken compressed stream", badDeflate},
    };
    const QString out = Folder(QStringLiteral("salida"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewritten for each case, so every case starts from the same two earlier files.
        Write(QStringLiteral("salida/pedidoC.txt"), "anterior C");
        Write(QStringLiteral("salida/pedidoD.txt"), "anterior D");
        const QString path = Write(QStringLiteral("roto.zip"), c.bytes);
        EXPECT_EQ(ErrorOf([&] {
                      UnpackArchive(path,
                                    {QStringLiteral("pedidoC.txt"), QStringLiteral("pedidoD.txt")},
                                    out);
                  }),
                  kZipDamaged);
        // Damage may show when the archive is opened or only when an entry is read; either must
        // give the same error number.
        EXPECT_EQ(ErrorOf([&] {
                      const ZipArchive open = ZipArchive::FromBytes(c.bytes, QStringLiteral("mem"));
                      for (size_t i = 0; i < open.Entries().size(); ++i)
                          open.Read(int(i));
                  }),
                  kZipDamaged);
        // Both files stay as they were: the damage in one stops the other too.
        EXPECT_EQ(ReadFile(out + QStringLiteral("/pedidoC.txt")), "anterior C");
        EXPECT_EQ(ReadFile(out + QStringLiteral("/pedidoD.txt")), "anterior D");
        EXPECT_EQ(FilesIn(out).size(), 2);
    }
    // A missing archive and a missing target folder have their own error numbers, separate from
    // damage.
    EXPECT_EQ(ErrorOf([&] { ListArchive(Path(QStringLiteral("no_existe.zip"))); }), kZipNotFound);
    EXPECT_EQ(ErrorOf([&] {
                  UnpackArchive(Write(QStringLiteral("bueno.zip"), good),
                                {QStringLiteral("pedidoC.txt")}, Path(QStringLiteral("no_hay")));
              }),
              kZipNoFolder);
}

TEST_F(ArchiveTest, AFailedPackLeavesTheOldArchiveAsItWas) {
    const QString a = Write(QStringLiteral("a.txt"), "a");
    const QString archive = Path(QStringLiteral("pedidoC.zip"));
    PackFiles(archive, {a});
    const QByteArray before = ReadFile(archive);

    Folder(QStringLiteral("otra"));
    // A.TXT has the same file name as a.txt once letter case is ignored, so the two could not be
    // told apart inside one archive.
    const QString sameName = Write(QStringLiteral("otra/A.TXT"), "b");
    EXPECT_EQ(ErrorOf([&] {
                  PackFiles(archive, {a, Path(QStringLiteral("falta.txt"))});
              }),
              kZipNotFound);
    EXPECT_EQ(ErrorOf([&] { PackFiles(archive, {a, sameName}); }), kZipBadName);
    EXPECT_EQ(ErrorOf([&] { PackFiles(archive, {}); }), kZipNoEntry);
    // The folder of the archive does not exist, so nothing can be written there.
    EXPECT_EQ(ErrorOf([&] { PackFiles(Path(QStringLiteral("no_hay/p.zip")), {a}); }),
              kZipCannotWrite);
    EXPECT_EQ(ReadFile(archive), before);
    // Only a.txt and the archive; the folder otra is a directory and is not counted.
    EXPECT_EQ(FilesIn(dir.path()).size(), 2); // a.txt and the archive, no temporary left
}

} // namespace
