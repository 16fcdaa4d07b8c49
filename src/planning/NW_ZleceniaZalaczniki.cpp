/*
 * Fetches one attachment into memory through a replaceable transfer function, then either opens it
 * from a temporary copy or writes it to a chosen path. Both user actions go through
 * PobierzZalacznik, which puts VehicleSn into the server path, so that field must be set before
 * either is called. Nothing is written to disk until the whole fetch has succeeded.
 */
#include "planning/NW_ZleceniaZalaczniki.h"

#include "core/Cp1250.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "platform/UiServices.h"
#include "server/XMLDataBin.h"

namespace NW_ZleceniaZalaczniki {

QString Rozszerzenie(const QString &nazwa)
{
    const qsizetype kropka = nazwa.lastIndexOf(u'.');
    if (kropka < 0)
        return {};
    QString r;
    // Characters are dropped one by one, not the whole extension: "a.p/d f" gives ".pdf",
    // "scan.tar.gz" gives ".gz", and "a." gives an empty string without a dot.
    for (const QChar ch : QStringView(nazwa).mid(kropka + 1))
        if (ch.unicode() < 128 && ch.isLetterOrNumber())
            r += ch;
    return r.isEmpty() ? QString() : QStringLiteral(".") + r;
}

QString PlikTymczasowy(const QString &nazwa)
{
    return Robocze::KatalogProgramu() + QStringLiteral("temp") + Rozszerzenie(nazwa);
}

QString FiltrZapisu(const QString &rozszerzenie)
{
    // An empty extension leaves the pattern "(*)", which matches every file name.
    const QString bezKropki = rozszerzenie.mid(1);
    return QStringLiteral("Pliki ") + bezKropki + QStringLiteral(" (*") + rozszerzenie
           + QStringLiteral(")");
}

TZalacznikiZlecenia::TZalacznikiZlecenia(TPobieranie pobieranie)
    : m_pobieranie(std::move(pobieranie))
{
    if (!m_pobieranie) {
        m_bin = std::make_unique<TOXMLDataBin>();
        // The lambda keeps this, which stays valid because the unique_ptr member and the declared
        // destructor leave the class neither copyable nor movable.
        m_pobieranie = [this](const QByteArray &plik, int lokalizacja, QByteArray &dane) {
            return m_bin->PobierzPlik(plik, lokalizacja, dane);
        };
    }
}

TZalacznikiZlecenia::~TZalacznikiZlecenia() = default;

std::optional<QByteArray> TZalacznikiZlecenia::PobierzZalacznik(const QString &nazwa)
{
    Robocze::KursorCzekaj();
    QByteArray dane;
    // With VehicleSn 12 and the name "a.pdf" the path is "12\a.pdf", converted to code page 1250.
    const int status = m_pobieranie(
            velmo::toCp1250(QString(QString::number(VehicleSn) + u'\\' + nazwa)), 1, dane);
    // The cursor is restored before the status is looked at, so a refused fetch does not leave the
    // wait cursor on.
    Robocze::KursorDomyslny();
    if (status != 200)
        return std::nullopt;
    return dane;
}

bool TZalacznikiZlecenia::Otworz(const QString &nazwa)
{
    const std::optional<QByteArray> dane = PobierzZalacznik(nazwa);
    if (!dane)
        return false;
    const QString plik = PlikTymczasowy(nazwa);
    QString blad;
    if (!Robocze::ZapiszPlikCaly(plik, *dane, &blad)) {
        velmo::ui().showMessage(QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, blad),
                                QString(), velmo::MessageKind::Error);
        return false;
    }
    velmo::ui().openDocument(plik);
    return true;
}

bool TZalacznikiZlecenia::Zapisz(const QString &nazwa)
{
    const std::optional<QByteArray> dane = PobierzZalacznik(nazwa);
    if (!dane)
        return false;
    const QString ext = Rozszerzenie(nazwa);
    // The dialog comes after the fetch, so the user is not asked for a name when there is nothing
    // to save.
    const QString plik = velmo::ui().chooseSaveFile(QString(), FiltrZapisu(ext), ext.mid(1));
    if (plik.isEmpty())
        return false;
    QString blad;
    if (!Robocze::ZapiszPlikCaly(plik, *dane, &blad)) {
        velmo::ui().showMessage(QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, blad),
                                QString(), velmo::MessageKind::Error);
        return false;
    }
    return true;
}

} // namespace NW_ZleceniaZalaczniki
