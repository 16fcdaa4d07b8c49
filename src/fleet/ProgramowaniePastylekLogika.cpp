/*
 * Keeps two lists of driver identifiers for one vehicle's unit, Prawa for those it should hold and
 * Lewa for the rest, and sends the commands that close the gap. Wczytaj fills the lists, Dodaj and
 * Usun move rows in memory only, and Aktualizuj sends the differences and notes the command number
 * in each row. Takt, called by a timer, then asks about the pending numbers until none is left,
 * and zakoncz settles the rows and writes the file. Wpisany records what the unit is believed to
 * hold, whichever list the row is in.
 */
#include "fleet/ProgramowaniePastylekLogika.h"

#include "core/RoboczeKomunikaty.h"
#include "core/TextLines.h"
#include "fleet/IdentyfikatoryKierowcow.h"
#include "server/NWPomocniczeSrv.h"
#include "tables/BXML_Kierowcy.h"

#include <QFileInfo>

#include <algorithm>
#include <set>

namespace {

// Takt returns at once on ticks 1 to 5 and asks the server for the first time on tick 6.
constexpr int kPpTaktyPrzedSprawdzeniem = 5;
// Lies above any 16-bit command number, so it can mark "nothing pending" in the search for the
// smallest one.
constexpr std::int32_t kPpBrakRozkazu = 70000;
const QString kPpProblemWyslania = QStringLiteral("Problem z wysłaniem rozkazu");
const QString kPpUwaga = QStringLiteral("Uwaga");

} // namespace

QString TProgramowaniePastylekLogika::TWiersz::Status() const
{
    return Wpisany ? QStringLiteral("wpisany") : QStringLiteral("nie wpisany");
}

QString TProgramowaniePastylekLogika::TWiersz::Linia() const
{
    return Nazwa + QLatin1Char(';') + QString::number(Id) + QLatin1Char(';') + Status()
           + QLatin1Char(';') + QString::number(Rozkaz);
}

TProgramowaniePastylekLogika::TProgramowaniePastylekLogika()
    : WyslijRozkaz(NWPomocniczeSrv::WyslijRozkazPLK)
    , SprawdzRozkaz(NWPomocniczeSrv::SprawdzPLK)
    , Komunikat(Robocze::Komunikat)
{}

// The range is tested before the cast to 16 bits: 65537 would otherwise turn into 1, another
// driver's identifier.
std::vector<TProgramowaniePastylekLogika::TKierowca>
TProgramowaniePastylekLogika::KierowcyZIdentyfikatorem(const TOBXML_Kierowcy &tabela)
{
    std::vector<TKierowca> out;
    // an identifier outside 1..65535 (none, or a local number not yet given by the server) is no
    // key a unit could hold
    for (const auto &r : tabela.Rekordy)
        if (r->I_TI == 0 && !r->Zastepczy && r->I_ID > 0 && r->I_ID <= 0xFFFF)
            out.emplace_back(static_cast<std::uint16_t>(r->I_ID),
                             QString(r->S_NZ + QLatin1Char(' ') + r->S_NW).left(40));
    return out;
}

// `katalog` is joined as it stands, so it must end with a separator; SN 12 gives
// "KierowcyCentralka12.txt".
QString TProgramowaniePastylekLogika::PlikKierowcow(const QString &katalog, std::int32_t sn)
{
    return katalog + QStringLiteral("KierowcyCentralka") + QString::number(sn)
           + QStringLiteral(".txt");
}

QString TProgramowaniePastylekLogika::PlikVIP(const QString &katalog, std::int32_t sn)
{
    return katalog + QStringLiteral("KartaVIPCentralka") + QString::number(sn)
           + QStringLiteral(".txt");
}

void TProgramowaniePastylekLogika::sortuj(std::vector<TWiersz> &lista)
{
    // Stable, so rows with equal names, such as several "Nieznany", keep their order between
    // sorts.
    std::stable_sort(lista.begin(), lista.end(), [](const TWiersz &a, const TWiersz &b) {
        return a.Nazwa.localeAwareCompare(b.Nazwa) < 0;
    });
}

// Splits the drivers by the unit's file: a driver whose identifier has a line there goes right as
// written, the others go left. Without a file every driver lands on the left.
void TProgramowaniePastylekLogika::Wczytaj(std::int32_t sn, const QString &katalog,
                                           const std::vector<TKierowca> &kierowcy)
{
    m_sn = sn;
    m_katalog = katalog;
    Lewa.clear();
    Prawa.clear();
    VIP.clear();
    m_rozkazVIP = 0;
    m_zapisano = false;
    QStringList linie;
    if (QFileInfo::exists(PlikKierowcow(katalog, sn)))
        velmo::czytajLinieCp1250(PlikKierowcow(katalog, sn), linie);
    for (const auto &[id, nazwa] : kierowcy) {
        auto it = std::find_if(linie.begin(), linie.end(), [id = id](const QString &l) {
            bool ok = false;
            // The comparison has to come before `ok`, because toUInt sets the flag; without the
            // flag an unreadable line would count as 0.
            return !l.trimmed().isEmpty() && l.trimmed().toUInt(&ok) == id && ok;
        });
        if (it != linie.end()) {
            Prawa.push_back({nazwa, id, true, 0, false});
            // The line is used up, so the loop below sees only identifiers that no driver in the
            // list claimed.
            it->clear();
        } else {
            Lewa.push_back({nazwa, id, false, 0, false});
        }
    }
    for (const QString &l : linie) {
        bool ok = false;
        const uint id = l.trimmed().toUInt(&ok);
        if (ok && id <= 0xFFFF)
            Prawa.push_back(
                    {QStringLiteral("Nieznany"), static_cast<std::uint16_t>(id), true, 0, false});
    }
    sortuj(Lewa);
    sortuj(Prawa);
    QStringList vip;
    if (QFileInfo::exists(PlikVIP(katalog, sn))
        && velmo::czytajLinieCp1250(PlikVIP(katalog, sn), vip) && !vip.isEmpty())
        VIP = vip.first();
}

// False only when the list was already full on entry; when it fills up on the way, the remaining
// choices stay on the left and the result is still true.
bool TProgramowaniePastylekLogika::Dodaj(const std::vector<int> &wybraneLewe)
{
    if (Pelna())
        return false;
    std::set<std::uint16_t> wPrawej;
    for (const TWiersz &w : Prawa)
        wPrawej.insert(w.Id);
    std::vector<int> kolejne = wybraneLewe;
    // Choices are taken in list order: with 98 rows on the right and 7, 2, 5 chosen, rows 2 and 5
    // move and 7 stays.
    std::sort(kolejne.begin(), kolejne.end());
    for (const int i : kolejne) {
        if (Pelna())
            break;
        if (i < 0 || i >= static_cast<int>(Lewa.size()))
            continue;
        // Lewa is not shortened inside the loop, so the chosen indexes keep their meaning. The row
        // is copied whole, with its status and pending number.
        Prawa.push_back(Lewa[std::size_t(i)]);
        wPrawej.insert(Lewa[std::size_t(i)].Id);
    }
    // Removal goes by identifier, so another left row with the same Id disappears too.
    std::erase_if(Lewa, [&](const TWiersz &w) { return wPrawej.count(w.Id) > 0; });
    sortuj(Prawa);
    return true;
}

void TProgramowaniePastylekLogika::Usun(const std::vector<int> &wybranePrawe)
{
    std::vector<int> kolejne = wybranePrawe;
    std::sort(kolejne.begin(), kolejne.end());
    // A repeated index would otherwise remove the neighbour that moved into the freed place.
    kolejne.erase(std::unique(kolejne.begin(), kolejne.end()), kolejne.end());
    // Runs from the highest index down, so that an erase does not shift those still to come: for 1
    // and 4, row 4 goes first and 1 still names the same row.
    for (auto it = kolejne.rbegin(); it != kolejne.rend(); ++it) {
        if (*it < 0 || *it >= static_cast<int>(Prawa.size()))
            continue;
        Lewa.push_back(Prawa[std::size_t(*it)]);
        Prawa.erase(Prawa.begin() + *it);
    }
    sortuj(Lewa);
}

// Sends `ids` in slices and adds to `numery` a pair for each identifier of an accepted slice. The
// first refusal shows a message and ends the sending; pairs from earlier slices remain.
int TProgramowaniePastylekLogika::wyslijPlastry(
        std::uint8_t kod, const std::vector<std::uint16_t> &ids,
        std::vector<std::pair<std::uint16_t, std::int32_t>> &numery)
{
    int wyslane = 0;
    std::size_t i = 0;
    for (const QByteArray &rozkaz : IdentyfikatoryKierowcow::RozkazyWPlastrach(kod, ids)) {
        // A command is one byte followed by two for each identifier: 91 bytes stand for 45 of
        // them. The count moves `i` to the start of the next slice in `ids`.
        const std::size_t n = std::size_t(rozkaz.size() - 1) / 2;
        std::uint16_t numer = 0;
        if (WyslijRozkaz(m_sn, rozkaz, numer) != 200) {
            Komunikat(kPpProblemWyslania, kPpUwaga);
            break;
        }
        for (std::size_t k = 0; k < n; ++k)
            numery.emplace_back(ids[i + k], numer);
        i += n;
        ++wyslane;
    }
    return wyslane;
}

void TProgramowaniePastylekLogika::ustawRozkaz(std::uint16_t id, std::int32_t numer)
{
    for (auto *lista : {&Lewa, &Prawa})
        for (TWiersz &w : *lista)
            if (w.Id == id)
                w.Rozkaz = numer;
}

// A row is sent when its status disagrees with its list and it has no pending number. A row
// confirmed but not yet settled by zakoncz still disagrees, so a call during the watch sends it
// again.
bool TProgramowaniePastylekLogika::Aktualizuj()
{
    std::vector<std::uint16_t> doZapisu, doUsuniecia;
    for (const TWiersz &w : Prawa)
        if (!w.Wpisany && w.Rozkaz == 0)
            doZapisu.push_back(w.Id);
    for (const TWiersz &w : Lewa)
        if (w.Wpisany && w.Rozkaz == 0)
            doUsuniecia.push_back(w.Id);
    if (doZapisu.empty() && doUsuniecia.empty())
        return false;
    for (auto *lista : {&Lewa, &Prawa})
        for (TWiersz &w : *lista)
            w.Potwierdzony = false;
    std::vector<std::pair<std::uint16_t, std::int32_t>> numery;
    // Removals go out before writes, so the unit is told to drop identifiers before it is given
    // new ones.
    wyslijPlastry(IdentyfikatoryKierowcow::kRozkazUsun, doUsuniecia, numery);
    wyslijPlastry(IdentyfikatoryKierowcow::kRozkazZapisz, doZapisu, numery);
    for (const auto &[id, numer] : numery)
        ustawRozkaz(id, numer);
    // The watch starts even if no slice was accepted; Takt then finds nothing pending and settles
    // on its sixth tick.
    StartObserwacji();
    return true;
}

bool TProgramowaniePastylekLogika::OdswiezPamiec()
{
    // With every row marked as not written, Aktualizuj has nothing to remove and sends the right
    // rows that have no pending number.
    for (auto *lista : {&Lewa, &Prawa})
        for (TWiersz &w : *lista)
            w.Wpisany = false;
    std::uint16_t numer = 0;
    if (WyslijRozkaz(m_sn, IdentyfikatoryKierowcow::Rozkaz(IdentyfikatoryKierowcow::kRozkazKasuj),
                     numer)
        != 200) {
        Komunikat(kPpProblemWyslania, kPpUwaga);
        return false;
    }
    return Aktualizuj();
}

bool TProgramowaniePastylekLogika::AktualizujVIP()
{
    bool ok = false;
    const uint v = VIP.trimmed().toUInt(&ok);
    // A field that is not a number is sent as identifier 0.
    const auto id = static_cast<std::uint16_t>(ok ? v : 0);
    std::uint16_t numer = 0;
    if (WyslijRozkaz(m_sn, IdentyfikatoryKierowcow::RozkazVIP(id), numer) != 200) {
        Komunikat(kPpProblemWyslania, kPpUwaga);
        return false;
    }
    m_rozkazVIP = numer;
    StartObserwacji();
    return true;
}

// Only shows the card and writes the file; AktualizujVIP is what sends it to the unit. VIP keeps
// the new number even when the write fails.
bool TProgramowaniePastylekLogika::UstawVIP(std::uint16_t id)
{
    if (id == 0)
        return false;
    VIP = QString::number(id);
    if (!velmo::zapiszLinieCp1250(PlikVIP(m_katalog, m_sn), {VIP})) {
        Komunikat(QStringLiteral("Nie udało się zapisać pliku ") + PlikVIP(m_katalog, m_sn),
                  kPpUwaga);
        return false;
    }
    return true;
}

// All identifiers of a slice share one number, so a single confirmation settles the whole slice.
// Potwierdzony remembers it for zakoncz once Rozkaz is back at 0.
void TProgramowaniePastylekLogika::potwierdz(std::int32_t numer)
{
    for (auto *lista : {&Lewa, &Prawa})
        for (TWiersz &w : *lista)
            if (w.Rozkaz == numer) {
                w.Rozkaz = 0;
                w.Potwierdzony = true;
            }
}

bool TProgramowaniePastylekLogika::Czeka() const
{
    if (m_rozkazVIP != 0)
        return true;
    for (const auto *lista : {&Lewa, &Prawa})
        for (const TWiersz &w : *lista)
            if (w.Rozkaz > 0)
                return true;
    return false;
}

// Does at most two queries a tick, one for the VIP command and one for the smallest pending
// number. With rows waiting on 12, 12 and 13, one tick confirms both rows of 12 and a later one
// asks about 13.
bool TProgramowaniePastylekLogika::Takt()
{
    if (++m_takty <= kPpTaktyPrzedSprawdzeniem)
        return false;
    QByteArray hex;
    if (m_rozkazVIP != 0
        && SprawdzRozkaz(m_sn, static_cast<std::uint16_t>(m_rozkazVIP), hex) == 200)
        m_rozkazVIP = 0;
    std::int32_t najmniejszy = kPpBrakRozkazu;
    for (const auto *lista : {&Lewa, &Prawa})
        for (const TWiersz &w : *lista)
            if (w.Rozkaz > 0)
                najmniejszy = std::min(najmniejszy, w.Rozkaz);
    if (najmniejszy != kPpBrakRozkazu) {
        const int s = SprawdzRozkaz(m_sn, static_cast<std::uint16_t>(najmniejszy), hex);
        if (s == 200 || s == 220)
            potwierdz(najmniejszy);
    }
    if (Czeka())
        return false;
    return zakoncz();
}

// Only the rows whose command the unit confirmed change their status: a row whose command could
// not be sent keeps it (and its field 0), so that the next update sends it again, and the file
// lists what the unit holds, the right rows written into it and the left rows not yet removed.
bool TProgramowaniePastylekLogika::zakoncz()
{
    // The list tells which command was confirmed: a removal on the left, a write on the right.
    for (TWiersz &w : Lewa)
        if (w.Potwierdzony)
            w.Wpisany = false;
    for (TWiersz &w : Prawa)
        if (w.Potwierdzony)
            w.Wpisany = true;
    for (auto *lista : {&Lewa, &Prawa})
        for (TWiersz &w : *lista)
            w.Potwierdzony = false;
    QStringList linie;
    for (const TWiersz &w : Prawa)
        if (w.Wpisany)
            linie << QString::number(w.Id);
    for (const TWiersz &w : Lewa)
        if (w.Wpisany)
            linie << QString::number(w.Id);
    // The watch ends even when this write fails; ZapisanoPlik tells the caller how it went.
    m_zapisano = velmo::zapiszLinieCp1250(PlikKierowcow(m_katalog, m_sn), linie);
    if (!m_zapisano)
        Komunikat(QStringLiteral("Nie udało się zapisać pliku ") + PlikKierowcow(m_katalog, m_sn),
                  kPpUwaga);
    return true;
}
