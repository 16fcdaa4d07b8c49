/*
 * Carries an edited order to the server's store and fills it from templates. Every store of the
 * order runs through ZapiszZlecenie: the order is written to a file in the temp folder, read back
 * as bytes and sent, its number is taken from the name the store answers, and the preview follows
 * under that number. Failed writes and sends are logged, and those that stop the order itself are
 * also shown through the callback.
 */
#include "planning/NW_ZapisZlecenia.h"

#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "orders/NW_Zlecenia.h"

#include <QDir>
#include <QFile>

namespace {

const QString kPodpisZlecenia = QStringLiteral("Zlecenia");
const QString kPodpisEdytora = QStringLiteral("Edytor zleceń");

} // namespace

// The first four arguments are kept as references, so they have to outlive this object; a later
// change the editor makes to the draft index is seen here.
TZapisZlecenia::TZapisZlecenia(TNW_Commision &zlecenie, TMagazynZlecen &magazyn,
                               TCommDraftList &niewyslane, int &indeksNiewyslanego,
                               QString folderTemp, Komunikat komunikat)
    : m_zlecenie(zlecenie)
    , m_magazyn(magazyn)
    , m_niewyslane(niewyslane)
    , m_indeksNiewyslanego(indeksNiewyslanego)
    , m_folderTemp(std::move(folderTemp))
    , m_komunikat(std::move(komunikat))
{}

TDateTime TZapisZlecenia::Teraz() const
{
    return m_zegar ? m_zegar() : velmo::now();
}

void TZapisZlecenia::Pokaz(const QString &tekst, const QString &podpis) const
{
    if (m_komunikat)
        m_komunikat(tekst, podpis);
}

void TZapisZlecenia::ZmienionyNumer() const
{
    if (m_podpisStrony)
        m_podpisStrony(m_zlecenie.CommisionNo);
}

bool TZapisZlecenia::ZapiszZlecenie()
{
    TNW_Commision &z = m_zlecenie;
    QDir().mkpath(m_folderTemp);
    const QString plik = PlikIni();
    // Removed first, so that the previous order's file is not left to be read back and sent as
    // this one.
    QFile::remove(plik);
    z.FillStageIds();
    QByteArray dane;
    // A set clock gives the time to write; without one, nullopt leaves the choice to SaveToFile.
    bool zapisany = z.SaveToFile(plik, m_zegar ? std::optional<TDateTime>(Teraz()) : std::nullopt);
    if (zapisany) {
        QFile f(plik);
        zapisany = f.open(QIODevice::ReadOnly);
        if (zapisany)
            dane = f.readAll();
    }
    if (!zapisany) {
        TraceBledow(QStringLiteral("Zlecenie %1: nie zapisano pliku %2").arg(z.CommisionNo, plik));
        Pokaz(kBladZapisuZlecenia, kPodpisZlecenia);
        return false;
    }

    // an order without a number is stored under a wild-card name: the server numbers it
    const QByteArray nazwa
            = z.OrderId.isEmpty() ? QByteArray::number(z.VehicleId) + "-*.ini" : z.IniFileName();
    QByteArray zapisana;
    const int r = m_magazyn.Wyslij(z.IniFolder(), nazwa, dane, zapisana);
    if (r != 0) {
        TraceBledow(QStringLiteral("Zlecenie %1: zapis %2 nieudany (%3)")
                            .arg(z.CommisionNo, QString::fromLatin1(nazwa))
                            .arg(r));
        Pokaz(kBladZapisuZlecenia, kPodpisZlecenia);
        return false;
    }
    // The answered name decides, also for an order that had a number before. A name still holding
    // the wild card, such as "7-*.ini", has no digits and ends here as a failure, before the
    // number is set or the preview stored.
    const std::optional<std::int32_t> numer = NumerZNazwy(zapisana);
    if (!numer) {
        TraceBledow(QStringLiteral("Zlecenie %1: serwer zapisał %2 pod nazwą bez numeru \"%3\"")
                            .arg(z.CommisionNo, QString::fromLatin1(nazwa),
                                 QString::fromLatin1(zapisana)));
        Pokaz(kBladZapisuZlecenia, kPodpisZlecenia);
        return false;
    }
    // The number has to be set before the preview is stored, because the preview's file name
    // contains it. The preview's result is ignored here: the order counts as stored without it.
    z.SetNumber(*numer);
    ZmienionyNumer();
    ZapiszPodglad();
    return true;
}

bool TZapisZlecenia::ZapiszPodglad()
{
    const TNW_Commision &z = m_zlecenie;
    QDir().mkpath(m_folderTemp);
    const QByteArray dane = z.BuildPreviewXML().toUtf8();
    // A failed local copy is only logged, since the bytes sent below come from memory and not from
    // that file.
    if (!Robocze::ZapiszPlikCaly(PlikPodgladu(), dane))
        TraceBledow(QStringLiteral("Zlecenie %1: nie zapisano pliku %2")
                            .arg(z.CommisionNo, PlikPodgladu()));
    QByteArray zapisana;
    const int r = m_magazyn.Wyslij(z.PreviewFolder(), z.PreviewFileName(), dane, zapisana);
    if (r != 0) {
        TraceBledow(QStringLiteral("Zlecenie %1: zapis podglądu nieudany (%2)")
                            .arg(z.CommisionNo)
                            .arg(r));
        return false;
    }
    return true;
}

bool TZapisZlecenia::UstawDzienIZapisz()
{
    m_zlecenie.DayFolder = QString::fromLatin1(Robocze::DataTekstRRMMDD(Teraz()));
    return ZapiszZlecenie();
}

// Changing vehicle 7 to 9 for order 345 renames 7-345.ini to 9-345.ini, and the .xml likewise. A
// failure of the first rename does not stop the second, and the draft is updated even when nothing
// had to be renamed.
void TZapisZlecenia::ZmienPojazdWPlikach(std::int32_t staryPojazd, std::int32_t nowyPojazd)
{
    TNW_Commision &z = m_zlecenie;
    // an order not yet numbered has no remote files; the same vehicle keeps their names
    if (!z.OrderId.isEmpty() && staryPojazd != nowyPojazd) {
        const QByteArray u = QByteArray::number(z.Uid);
        const QByteArray stary = QByteArray::number(staryPojazd) + '-' + u;
        const QByteArray nowy = QByteArray::number(nowyPojazd) + '-' + u;
        // the results are only logged: the next store writes the order under the new name
        if (const int r = m_magazyn.ZmienNazwe(z.IniFolder(), stary + ".ini", nowy + ".ini"))
            TraceBledow(QStringLiteral("Zlecenie %1: zmiana nazwy pliku zlecenia nieudana (%2)")
                                .arg(z.CommisionNo)
                                .arg(r));
        if (const int r = m_magazyn.ZmienNazwe(z.PreviewFolder(), stary + ".xml", nowy + ".xml"))
            TraceBledow(QStringLiteral("Zlecenie %1: zmiana nazwy podglądu nieudana (%2)")
                                .arg(z.CommisionNo)
                                .arg(r));
    }
    if (m_indeksNiewyslanego != -1) {
        // The caller gives the order its new vehicle only after this; the draft must already
        // name the new vehicle, or it would point at the file just renamed away.
        const std::int32_t pojazd = z.VehicleId;
        // Changed only for the call of Update and put back after it, so the caller finds the
        // order's vehicle as it was.
        z.VehicleId = nowyPojazd;
        m_niewyslane.Update(m_indeksNiewyslanego, z);
        z.VehicleId = pojazd;
    }
}

bool TZapisZlecenia::Zapisz()
{
    // CheckArrivalOrder gives the zero-based index of the stage out of order, or -1; index 2 is
    // shown as stage 3. The check comes first, so that nothing is written for an order that fails
    // it.
    const int zly = m_zlecenie.CheckArrivalOrder(Teraz());
    if (zly != -1) {
        Pokaz(QStringLiteral("Błędna data etapu nr ") + QString::number(zly + 1), kPodpisEdytora);
        return false;
    }
    if (!ZapiszZlecenie())
        return false;
    Pokaz(QStringLiteral("Zlecenie zapisane"), QString());
    return true;
}

bool TZapisZlecenia::ZapiszSzablonZlecenia(const QString &plik)
{
    m_zlecenie.FillStageIds();
    if (!m_zlecenie.SaveToFile(plik, m_zegar ? std::optional<TDateTime>(Teraz()) : std::nullopt)) {
        TraceBledow(QStringLiteral("Nie zapisano szablonu zlecenia %1").arg(plik));
        Pokaz(kBladZapisuZlecenia, kPodpisZlecenia);
        return false;
    }
    return true;
}

// Fields needed after the read are copied beforehand, because the template replaces the order's
// contents. The result tells only whether the template was read; a store that fails on the way has
// shown its own message.
bool TZapisZlecenia::WczytajSzablonZlecenia(const QString &plik)
{
    TNW_Commision &z = m_zlecenie;
    const bool wyslane = z.SentToRQ;
    const std::int32_t uid = z.Uid;
    const bool numerowane = !z.OrderId.isEmpty();
    const std::int32_t pojazd = z.VehicleId;
    const QString dzien = z.DayFolder;
    const bool trasa = z.Route;
    z.SentToRQ = false;
    z.Route = false;
    if (!z.LoadFromFile(plik)) {
        TraceBledow(QStringLiteral("Nie wczytano szablonu zlecenia %1").arg(plik));
        z.SentToRQ = wyslane;
        z.Route = trasa;
        return false;
    }
    // the template's points are not loaded: its route flag must not claim one
    z.SentToRQ = false;
    z.Route = false;
    if (wyslane) {
        z.ClearNumber();
        UstawDzienIZapisz();
    } else {
        // Put back before the renames, which ask the order for its folders.
        z.DayFolder = dzien;
        // a numbered order whose vehicle the template changed keeps its files under its name
        if (numerowane && pojazd != z.VehicleId)
            ZmienPojazdWPlikach(pojazd, z.VehicleId);
        // an order the server has not numbered yet stays without a number (not number 0)
        if (numerowane)
            z.SetNumber(uid);
        else
            z.ClearNumber();
    }
    // Both branches set or clear the number, so the caption is refreshed here even when the store
    // of the new order did not succeed.
    ZmienionyNumer();
    return true;
}

QString TZapisZlecenia::FolderSzablonow(const QString &folderEdycji)
{
    return folderEdycji + QStringLiteral("/szablony_zlec");
}

// "7-345.ini" gives 345: the name is cut at the first dot, then after the first dash. At most nine
// digits are accepted, so the largest number, 999999999, still fits in 32 bits.
std::optional<std::int32_t> TZapisZlecenia::NumerZNazwy(const QByteArray &nazwa)
{
    const int kropka = nazwa.indexOf('.');
    const QByteArray przed = kropka < 0 ? nazwa : nazwa.left(kropka);
    const int kreska = przed.indexOf('-');
    if (kreska < 0)
        return std::nullopt;
    const QByteArray liczba = przed.mid(kreska + 1);
    if (liczba.isEmpty() || liczba.size() > 9)
        return std::nullopt;
    for (char c : liczba)
        if (c < '0' || c > '9')
            return std::nullopt;
    const std::int32_t n = liczba.toInt();
    // the server numbers orders from 1; 0 is the number of an order that has none
    if (n <= 0)
        return std::nullopt;
    return n;
}

// The name is fixed, so each store replaces the file of the one before.
QString TZapisZlecenia::PlikIni() const
{
    return m_folderTemp + QStringLiteral("/zlec.ini");
}

QString TZapisZlecenia::PlikPodgladu() const
{
    return m_folderTemp + QStringLiteral("/zlec_podglad.xml");
}
