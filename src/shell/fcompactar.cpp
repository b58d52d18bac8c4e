#include "shell/fcompactar.h"

#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "shell/mdi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Engine's number for a file held by someone else.
constexpr int kBusy = 5;

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Whether any process (this one included) has the file open. The compacted copy replaces the
// file by name: a program still holding the old file would go on writing into a file nobody
// reads again, so the run waits for everyone else to close it.
bool InUse(const QString& path) {
    struct stat target;
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return false;
    std::error_code ec;
    for (const auto& process : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string pid = process.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code fdError;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", fdError)) {
            struct stat st;
            if (::stat(fd.path().c_str(), &st) == 0 && st.st_dev == target.st_dev &&
                st.st_ino == target.st_ino)
                return true;
        }
    }
    return false;
}

void RefuseWhenInUse(const QString& path) {
    if (InUse(path))
        throw AppError(
            kBusy,
            QStringLiteral("La base de datos '%1' está abierta en otro programa").arg(Shown(path)));
}

void CopyFile(const QString& from, const QString& to) {
    if (!QFile::exists(from))
        throw AppError(53, QStringLiteral("No se encuentra el archivo '%1'").arg(Shown(from)));
    if (QFile::exists(to) && !QFile::remove(to))
        throw AppError(75, QStringLiteral("No se puede reemplazar el archivo '%1'").arg(Shown(to)));
    QFile source(from);
    if (!source.copy(to))
        throw AppError(75, QStringLiteral("No se puede copiar '%1' en '%2': %3")
                               .arg(Shown(from), Shown(to), source.errorString()));
}

// Puts `from` in the place of `to` in one step: `to` is always either the old or the new file.
void ReplaceFile(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), ec);
    if (ec)
        throw AppError(75, QStringLiteral("No se puede cambiar el nombre de '%1' a '%2': %3")
                               .arg(Shown(from), Shown(to), QString::fromStdString(ec.message())));
    // The new name must survive a power cut as well as the file's contents.
    const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

Fcompactar::Fcompactar() {
    SetCaption(QStringLiteral("Compactar base de datos"));
    SetDesignSize(6270, 2415);

    Label1 = new Label(QStringLiteral("Progreso de la compactación"), this);
    ProgressBar1 = new ProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->SetValue(0);
    ProgressBar1->setAccessibleName(Label1->Caption());
    botonuciniciar = new CommandButton(QStringLiteral("&Iniciar"), this);
    botonuciniciar->TabIndex = 0;
    botonuccerrar = new CommandButton(QStringLiteral("&Cerrar"), this);
    botonuccerrar->TabIndex = 1;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(botonuciniciar);
    buttons->addWidget(botonuccerrar);
    layout->addLayout(buttons);

    botonuciniciar->Click = [this] { botonuciniciar_Click(); };
    botonuccerrar->Click = [this] { botonuccerrar_Click(); };
}

void Fcompactar::botonuccerrar_Click() {
    Unload();
}

void Fcompactar::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)unloadMode;
    // The run ends by itself; closing in the middle would leave the connection closed.
    if (enMarcha_)
        cancel = 1;
}

void Fcompactar::Avanzar(int pasos, int contador) {
    ProgressBar1->SetValue(ProgressBar1->Value() + pasos * paso_);
    contador_ = contador;
    DoEvents();
}

void Fcompactar::botonuciniciar_Click() {
    if (enMarcha_)
        return;
    enMarcha_ = true;
    botonuciniciar->SetEnabled(false);
    botonuccerrar->SetEnabled(false);
    {
        // Nothing else may run on the closed connection meanwhile.
        OnlyThisScreen onlyThis(this);
        if (HasDb())
            Db().Close();
        contador_ = 0;
        try {
            Compactar();
        } catch (const AppError& e) {
            MsgBox(QStringLiteral("Error %1: %2-%3")
                       .arg(contador_)
                       .arg(e.Number())
                       .arg(e.Description()),
                   vbCritical, QStringLiteral("ERROR"));
        }
        Reabrir();
    }
    enMarcha_ = false;
    Unload();
}

void Fcompactar::Compactar() {
    const QString datos = ProgramFile(QStringLiteral("datos.mdb"));
    const QString copia = ProgramFile(QStringLiteral("datos.tmp"));
    const QString compactada = ProgramFile(QStringLiteral("compdatos.mdb"));

    ProgressBar1->SetValue(ProgressBar1->Min());
    paso_ = ProgressBar1->Max() / 10;

    CopyFile(datos, copia);
    Avanzar(2, 1);

    RefuseWhenInUse(datos);
    Database::Open(datos)->CompactInto(compactada);
    Avanzar(3, 2);

    // The old file is not deleted first: the rename below replaces it in one step.
    Avanzar(1, 3);

    RefuseWhenInUse(datos);
    ReplaceFile(compactada, datos);
    Avanzar(2, 4);

    // The engine's journal and lock files are its own and stay.
    Avanzar(1, 5);
    Avanzar(1, 6);
}

void Fcompactar::Reabrir() {
    try {
        Db().Reopen();
        CheckTables(Db());
    } catch (const AppError& e) {
        if (HasDb())
            Db().Close(); // the program works on its own database or on none
        QString text = QStringLiteral("No se puede abrir de nuevo la base de datos.\n") +
                       ErrorText(e) + QStringLiteral("\n");
        if (contador_ >= 1)
            text += QStringLiteral("La copia de la base de datos anterior a la compactación "
                                   "está en '%1'.\n")
                        .arg(Shown(ProgramFile(QStringLiteral("datos.tmp"))));
        text += QStringLiteral("Cierre el programa y no lo vuelva a usar hasta que la base de "
                               "datos esté en su sitio.");
        MsgBox(text, vbCritical, QStringLiteral("ERROR"));
    }
}
