/*
 * Answers questions by id, SN or name about vehicles, drivers, areas, events, inputs and counter
 * corrections, mostly with a fallback text or value when nothing is found. Vehicle and category
 * names come from copies in memory that a miss may rebuild; vehicle settings go through dane
 * straight to the vehicle source; drivers, areas and components come from the shared tables in
 * glowny. Default sources have to be set before the object is built, because the constructor
 * copies them. m_mutex guards the object's own state, and helpers such as pojazd, nazwaKierowcy
 * and nazwaKTCH expect their caller to hold it.
 */
#include "events/CacheDanychB.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczePliki.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "server/DostepXML.h"
#include "server/StanyPojazdow.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/TabeleWspolne.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <map>

// Points to the first instance built; the constructor sets it only while it is null and the
// destructor of that same instance clears it, so a second instance neither replaces nor resets it.
TOCacheDanychB *OCacheDanychB = nullptr;

using velmo::TDanePojazdu;

namespace {

// Five minutes, 300000 ms: the age the loaded corridor names must exceed before an unknown id
// makes NazwaKorytarza load them again.
constexpr std::int64_t kOdswiezenieKorytarzyMs = 5 * 60 * 1000;

// Packs two ids into one map key, a in the upper 32 bits and b in the lower. The casts to 32
// unsigned bits keep a negative b from spreading its sign over a: (1, -1) gives
// 0x00000001FFFFFFFF.
std::uint64_t kluczPary(std::int32_t a, std::int32_t b)
{
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

// The capacity counts cp1250 bytes, not QString characters, so the text still fits after it is
// converted to that code page.
QString utnij(const QString &s, int capacity)
{
    return velmo::cutToCp1250Bytes(s, capacity);
}

// upper-cased with spaces removed, for the registration search
QString bezSpacjiDuze(const QString &s)
{
    QString out = s.toUpper();
    out.remove(u' ');
    return out;
}

QString sciezkaKorekt()
{
    return velmo::programPath(QStringLiteral("KorektyLKMD.cfg"));
}

} // namespace

namespace CacheDanychB {

// Builds the map from the server's "DP" lines, whose value is an id, a semicolon and a name:
// "12;A4" gives 12 -> "A4". Only the first semicolon separates, so the name may hold others. Lines
// of other kinds, without a semicolon, or with an id that is 0 or no number are passed over; a
// repeated id keeps its last name.
std::unordered_map<std::int32_t, QString> CzytajDrogiPlatne(const QByteArray &answer)
{
    std::unordered_map<std::int32_t, QString> out;
    for (const QByteArray &line : velmo::splitLines(answer)) {
        QByteArray tag, value;
        if (!ObslXML::RozbierzLinie(line.trimmed(), tag, value) || tag != "DP")
            continue;
        const qsizetype semi = value.indexOf(';');
        if (semi < 0)
            continue;
        bool ok = false;
        const int id = value.left(semi).trimmed().toInt(&ok);
        if (!ok || id == 0)
            continue;
        out[id] = utnij(velmo::fromCp1250(value.mid(semi + 1)), 40);
    }
    return out;
}

} // namespace CacheDanychB

namespace {
// Guards the three defaults below, which belong to no instance; each constructor takes its own
// copies under this lock.
std::mutex g_domyslneMutex;
TOCacheDanychB::ZrodloDrogPlatnych g_domyslneDrogi;
TOCacheDanychB::ZlecenieSygnalow g_domyslneSygnaly;
TOCacheDanychB::ZrodloNazw g_domyslneKorytarze;
} // namespace

// Affects only instances built afterwards; an existing one keeps its copy until
// ustawZrodloKorytarzy is called on it.
void TOCacheDanychB::ustawDomyslneZrodloKorytarzy(ZrodloNazw source)
{
    std::lock_guard lock(g_domyslneMutex);
    g_domyslneKorytarze = std::move(source);
}

void TOCacheDanychB::ustawDomyslneZrodla(ZrodloDrogPlatnych drogi, ZlecenieSygnalow sygnaly)
{
    std::lock_guard lock(g_domyslneMutex);
    g_domyslneDrogi = std::move(drogi);
    g_domyslneSygnaly = std::move(sygnaly);
}

TOCacheDanychB::TOCacheDanychB(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OCacheDanychB"));
    if (!OCacheDanychB)
        OCacheDanychB = this;
    {
        // without the program's sources (unit tests) nothing is asked and the fallbacks answer
        std::lock_guard lock(g_domyslneMutex);
        // Copies, so a later change of the defaults does not reach this instance.
        m_zrodloDrog = g_domyslneDrogi;
        m_zlecenieSygnalow = g_domyslneSygnaly;
        m_zrodloKorytarzy = g_domyslneKorytarze;
    }
    // Runs after the block above has released the defaults' mutex; it takes m_mutex itself.
    WczytajKorektyLicznika();
}

TOCacheDanychB::~TOCacheDanychB()
{
    if (OCacheDanychB == this)
        OCacheDanychB = nullptr;
}

void TOCacheDanychB::ustawZrodloKorytarzy(ZrodloNazw source)
{
    std::lock_guard lock(m_mutex);
    m_zrodloKorytarzy = std::move(source);
    // Makes the next NazwaKorytarza load from the new source instead of answering from the names
    // of the old one.
    m_korytarzeWczytane = false;
}

void TOCacheDanychB::ustawZrodloDrogPlatnych(ZrodloDrogPlatnych source)
{
    std::lock_guard lock(m_mutex);
    m_zrodloDrog = std::move(source);
    // Lets the one question per run be asked once more, now of the new source. Names already read
    // stay in place until that source gives an answer.
    m_drogiWczytane = false;
}

void TOCacheDanychB::ustawZlecenieSygnalow(ZlecenieSygnalow request)
{
    std::lock_guard lock(m_mutex);
    m_zlecenieSygnalow = std::move(request);
}

void TOCacheDanychB::ustawZegar(Zegar clock)
{
    std::lock_guard lock(m_mutex);
    m_zegar = std::move(clock);
}

// Milliseconds for measuring ages, meaningful only as differences. Without a clock set by
// ustawZegar they count from the first call in the process, on a timer that all instances share,
// so a change of the system time does not disturb them.
std::int64_t TOCacheDanychB::terazMs() const
{
    if (m_zegar)
        return m_zegar();
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// Turns the time since the last rebuild into the count that is compared with kProgPrzebudowy: with
// 0 stored and three and a half times kWzrostLicznikaMs elapsed, the whole division gives 3.
int TOCacheDanychB::licznik(int stored, std::int64_t since) const
{
    // the counter rises again with time, so a miss long after the last rebuild rebuilds once more
    const std::int64_t grown = stored + (terazMs() - since) / kWzrostLicznikaMs;
    // The cap keeps the conversion to int from overflowing after a very long run.
    return int(std::min<std::int64_t>(grown, 1 << 30));
}

// --- vehicles ----------------------------------------------------------------------------------

void TOCacheDanychB::przebudujPojazdy()
{
    m_pojazdy.clear();
    m_kolejnoscPojazdow.clear();
    for (const TDanePojazdu &v : velmo::zrodloPojazdow()->Pojazdy()) {
        TPojazdCache c;
        c.Nazwa = utnij(v.Nazwa, 40);
        c.Rejestracja = utnij(v.Rejestracja, 32);
        c.Marka = utnij(v.Marka, 40);
        c.Model = utnij(v.Model, 40);
        c.Typ = utnij(v.Typ, 40);
        c.TypSilnika = v.TypSilnika;
        c.Kategorie = v.Kategorie;
        c.SN = v.SN;
        c.PolaInfo = v.PolaInfo;
        // For a repeated Id the first vehicle wins, and the order list takes the Id only when it
        // was really inserted, so both containers hold the same Ids.
        if (m_pojazdy.try_emplace(v.Id, std::move(c)).second)
            m_kolejnoscPojazdow.push_back(v.Id);
    }
    m_licznikPojazdow = 0;
    m_czasPojazdow = terazMs();
    ++m_przebudowyPojazdow;
}

// Works as przebudujPojazdy does, with a count and a time of its own, so a miss among the
// categories does not delay a rebuild of the vehicles.
void TOCacheDanychB::przebudujKategorie()
{
    m_kategorie.clear();
    for (const velmo::TKategoriaPojazdu &k : velmo::zrodloPojazdow()->Kategorie(0))
        m_kategorie.try_emplace(k.Id, utnij(k.Nazwa, 40));
    m_licznikKategorii = 0;
    m_czasKategorii = terazMs();
}

// Finds a vehicle in the copy, rebuilding it at most once per call. Call it with m_mutex held and
// copy what you need before releasing it: the pointer lives only until the next rebuild.
const TOCacheDanychB::TPojazdCache *TOCacheDanychB::pojazd(std::int32_t id)
{
    auto f = m_pojazdy.find(id);
    if (f != m_pojazdy.end())
        return &f->second;
    // Soon after a rebuild a missing id is simply unknown. Without this test each question about a
    // deleted vehicle would read the whole list again.
    if (licznik(m_licznikPojazdow, m_czasPojazdow) <= kProgPrzebudowy)
        return nullptr;
    przebudujPojazdy();
    f = m_pojazdy.find(id);
    return f == m_pojazdy.end() ? nullptr : &f->second;
}

// Bypasses the copy in m_pojazdy and takes no lock, so the settings read through it are those the
// source has now. Ids of 0 and below are refused without asking.
std::optional<TDanePojazdu> TOCacheDanychB::dane(std::int32_t id) const
{
    if (id <= 0)
        return std::nullopt;
    return velmo::zrodloPojazdow()->PojazdWgId(id);
}

void TOCacheDanychB::OdswiezPojazdy()
{
    std::lock_guard lock(m_mutex);
    przebudujPojazdy();
}

void TOCacheDanychB::OdswiezKategorie()
{
    std::lock_guard lock(m_mutex);
    przebudujKategorie();
}

// Tells two cases apart: an id of 0 or less means no vehicle and gives an empty text, while a
// positive id that is not found even after a possible rebuild gives kBrakWBazie. The registration
// and the make give an empty text in both cases.
QString TOCacheDanychB::NazwaPojazdu(std::int32_t id)
{
    if (id <= 0)
        return {};
    std::lock_guard lock(m_mutex);
    const TPojazdCache *p = pojazd(id);
    return p ? p->Nazwa : QString::fromUtf8(CacheDanychB::kBrakWBazie);
}

QString TOCacheDanychB::RejestracjaPojazdu(std::int32_t id)
{
    if (id <= 0)
        return {};
    std::lock_guard lock(m_mutex);
    const TPojazdCache *p = pojazd(id);
    return p ? p->Rejestracja : QString();
}

QString TOCacheDanychB::MarkaPojazdu(std::int32_t id)
{
    if (id <= 0)
        return {};
    std::lock_guard lock(m_mutex);
    const TPojazdCache *p = pojazd(id);
    return p ? p->Marka : QString();
}

// Changes the copy only, so that a new name shows at once; the next rebuild puts the source's name
// back. A vehicle that is not in the copy is ignored.
void TOCacheDanychB::UstawNazwePojazdu(std::int32_t id, const QString &name)
{
    if (id <= 0)
        return;
    std::lock_guard lock(m_mutex);
    const auto f = m_pojazdy.find(id);
    if (f != m_pojazdy.end())
        f->second.Nazwa = utnij(name, 40);
}

// Reads the source and not the copy, so the model and type are not cut to 40 bytes here. An
// unknown vehicle gives three empty texts.
std::array<QString, 3> TOCacheDanychB::ModelTypSilnikPojazdu(std::int32_t id)
{
    const auto v = dane(id);
    if (!v)
        return {};
    return {v->Model, v->Typ, PomoceVL::TypSilnika(v->TypSilnika)};
}

QString TOCacheDanychB::NazwaPojazduZSN(std::int32_t sn)
{
    const auto v = velmo::zrodloPojazdow()->PojazdWgSN(sn);
    return v ? v->Nazwa : QStringLiteral("Brak:") + QString::number(sn);
}

// Compares without regard to case and spaces and accepts a part of the registration, the first
// match in the source's order winning: "ab 12" becomes "AB12" and finds "XAB 123".
QString TOCacheDanychB::NazwaPojazduWgRejestracji(const QString &text)
{
    const QString key = bezSpacjiDuze(text);
    for (const TDanePojazdu &v : velmo::zrodloPojazdow()->Pojazdy())
        if (bezSpacjiDuze(v.Rejestracja).contains(key))
            return v.Nazwa;
    return {};
}

std::int32_t TOCacheDanychB::SNPojazduWgRejestracji(const QString &text)
{
    const QString key = bezSpacjiDuze(text);
    for (const TDanePojazdu &v : velmo::zrodloPojazdow()->Pojazdy())
        if (bezSpacjiDuze(v.Rejestracja).contains(key))
            return v.SN;
    return 0;
}

// Returns 0 for an unknown SN, which the methods that take an id treat as no vehicle.
std::int32_t TOCacheDanychB::IdPojazduZSN(std::int32_t sn)
{
    const auto v = velmo::zrodloPojazdow()->PojazdWgSN(sn);
    return v ? v->Id : 0;
}

std::int32_t TOCacheDanychB::SNPojazdu(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->SN : 0;
}

// Unlike the vehicle methods it looks up id 0 as well; only negative ids give an empty text at
// once.
QString TOCacheDanychB::NazwaKategorii(std::int32_t id)
{
    if (id < 0)
        return {};
    std::lock_guard lock(m_mutex);
    auto f = m_kategorie.find(id);
    // Same brake as in pojazd: a miss rebuilds the list only when the last rebuild lies far enough
    // back.
    if (f == m_kategorie.end() && licznik(m_licznikKategorii, m_czasKategorii) > kProgPrzebudowy) {
        przebudujKategorie();
        f = m_kategorie.find(id);
    }
    return f != m_kategorie.end() ? f->second : QString::fromUtf8(CacheDanychB::kBrakWBazie);
}

QString TOCacheDanychB::NaglowekKategorii(int kind, int slot)
{
    if (kind != 1 || slot < 1 || slot > 4)
        return {};
    return QStringLiteral("Kategoria") + QString::number(slot);
}

// --- drivers -----------------------------------------------------------------------------------

QString TOCacheDanychB::NazwaWyswietlana(const TRekKierowcy &r)
{
    return r.S_NZ + u' ' + r.S_NW;
}

// Needs m_mutex held. An id missing from the table gets a placeholder record there, so this
// question can change the table; the next question for that id then finds the record instead of
// adding another.
QString TOCacheDanychB::nazwaKierowcy(std::int32_t id)
{
    if (id <= 0)
        return {};
    // The local shared_ptr keeps this table alive to the end of the call even if the global one is
    // replaced meanwhile.
    const std::shared_ptr<TOBXML_Kierowcy> table = glowny::TabelaKierowcow;
    if (!table)
        return QStringLiteral("Kierowca:") + QString::number(id);
    if (const TRekKierowcy *r = table->KierowcaWgId(id))
        return NazwaWyswietlana(*r);
    // an id the table does not know: a placeholder named after its card name, kept in memory only
    QString name;
    // Any vehicle's card entry will do here, the first one for this driver in the list's current
    // order.
    for (const TWpisKTCHCache &e : m_ktch)
        if (e.IdKierowcy == id) {
            name = e.Nazwa;
            break;
        }
    if (name.isEmpty())
        name = QStringLiteral("Kierowca:") + QString::number(id);
    auto rec = table->NowyRekord();
    rec->I_ID = id;
    rec->S_NZ = utnij(name, 40);
    rec->Zastepczy = true; // the table keeps it out of its file, whatever its name
    // Taken before the record is moved into the table, because rec may not be used after that.
    const QString display = NazwaWyswietlana(*rec);
    table->Dodaj(std::move(rec));
    table->Sortuj();
    if (!table->ZapiszBezZastepczych())
        TraceBledow(QStringLiteral("OCacheDanychB: nie zapisano tabeli kierowców"));
    return display;
}

QString TOCacheDanychB::NazwaKierowcy(std::int32_t id)
{
    std::lock_guard lock(m_mutex);
    return nazwaKierowcy(id);
}

// Searches the records one by one and gives an empty text when none fits; unlike nazwaKierowcy it
// adds no placeholder.
QString TOCacheDanychB::NazwaKierowcyWgXID(std::int32_t xid)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Kierowcy> table = glowny::TabelaKierowcow;
    if (!table)
        return {};
    for (int i = 0; i < table->LiczbaRekordow(); ++i)
        if (table->Rekord(i)->XID == xid)
            return NazwaWyswietlana(*table->Rekord(i));
    return {};
}

// The pointer refers into the shared table and is used after the lock is gone, so it is good only
// while that table and record exist. When several drivers share a displayed name, the first record
// is returned.
TRekKierowcy *TOCacheDanychB::KierowcaWgNazwyWysw(const QString &name)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Kierowcy> table = glowny::TabelaKierowcow;
    if (!table)
        return nullptr;
    for (int i = 0; i < table->LiczbaRekordow(); ++i)
        if (NazwaWyswietlana(*table->Rekord(i)) == name)
            return table->Rekord(i);
    return nullptr;
}

// The name read from a card for this very pair goes before the driver table. Only without one is
// nazwaKierowcy asked, which may then add a placeholder.
QString TOCacheDanychB::NazwaKierowcyPojazdu(std::int32_t vehicleId, std::int32_t driverId)
{
    std::lock_guard lock(m_mutex);
    const QString card = nazwaKTCH(vehicleId, driverId);
    return card.isEmpty() ? nazwaKierowcy(driverId) : card;
}

QString TOCacheDanychB::TelefonKierowcy(const QString &surname)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Kierowcy> table = glowny::TabelaKierowcow;
    const TRekKierowcy *r = table ? table->KierowcaWgNazwy(surname) : nullptr;
    return r ? r->S_T1 : QString();
}

// n runs from 1 to 5 and maps to S_OP[0] to S_OP[4]; another n, a missing table or an unknown name
// gives an empty text.
QString TOCacheDanychB::OpisKierowcy(const QString &surname, int n)
{
    if (n < 1 || n > 5)
        return {};
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Kierowcy> table = glowny::TabelaKierowcow;
    const TRekKierowcy *r = table ? table->KierowcaWgNazwy(surname) : nullptr;
    return r ? r->S_OP[std::size_t(n - 1)] : QString();
}

// Replaces the list: the table's drivers first, then the card entries, unsorted. A card name
// recorded for two vehicles appears twice.
void TOCacheDanychB::ListaNazwKierowcow(QStringList &list)
{
    std::lock_guard lock(m_mutex);
    list.clear();
    if (const std::shared_ptr<TOBXML_Kierowcy> table = glowny::TabelaKierowcow)
        for (int i = 0; i < table->LiczbaRekordow(); ++i)
            list.append(NazwaWyswietlana(*table->Rekord(i)));
    for (const TWpisKTCHCache &e : m_ktch)
        list.append(e.Nazwa);
}

// --- card names --------------------------------------------------------------------------------

void TOCacheDanychB::DopiszNazweKTCH(std::int32_t vehicleId, std::int32_t driverId,
                                     const QString &name, TDateTime time, std::int32_t number)
{
    std::lock_guard lock(m_mutex);
    // The added " T" counts towards the 64 bytes.
    m_ktch.push_back({vehicleId, driverId, utnij(name + QStringLiteral(" T"), 64), number, time});
    // Leaves the sorting to the next nazwaKTCH, so that a run of additions is sorted once and not
    // after each entry.
    m_ktchPosortowane = false;
}

void TOCacheDanychB::SortujKTCH()
{
    std::lock_guard lock(m_mutex);
    // Stability matters: among entries of the same vehicle and driver the one added first stays in
    // front, and that is the one the index below takes.
    std::stable_sort(m_ktch.begin(), m_ktch.end(), [](const TWpisKTCHCache &a, const TWpisKTCHCache &b) {
        return a.IdPojazdu != b.IdPojazdu ? a.IdPojazdu < b.IdPojazdu : a.IdKierowcy < b.IdKierowcy;
    });
    // The index stores positions in m_ktch, which the sort has just moved, so it has to be built
    // anew. try_emplace keeps the first position of each pair.
    m_indeksKTCH.clear();
    for (std::size_t i = 0; i < m_ktch.size(); ++i)
        m_indeksKTCH.try_emplace(kluczPary(m_ktch[i].IdPojazdu, m_ktch[i].IdKierowcy), i);
    m_ktchPosortowane = true;
}

// Sorts first if entries were added since the last sort, because those are not in the index yet.
// SortujKTCH takes m_mutex again while the caller holds it, so the mutex has to be recursive.
QString TOCacheDanychB::nazwaKTCH(std::int32_t vehicleId, std::int32_t driverId)
{
    if (!m_ktchPosortowane)
        SortujKTCH();
    const auto f = m_indeksKTCH.find(kluczPary(vehicleId, driverId));
    return f == m_indeksKTCH.end() ? QString() : m_ktch[f->second].Nazwa;
}

QString TOCacheDanychB::NazwaKTCH(std::int32_t vehicleId, std::int32_t driverId)
{
    std::lock_guard lock(m_mutex);
    return nazwaKTCH(vehicleId, driverId);
}

void TOCacheDanychB::WyczyscKTCH()
{
    std::lock_guard lock(m_mutex);
    m_ktch.clear();
    m_indeksKTCH.clear();
    // An empty list and an empty index agree, so no sort is due.
    m_ktchPosortowane = true;
}

// Appends to lista without clearing it. Entries for vehicles 5, 3, 5 dated the 1st, 2nd and 3rd of
// a month give two rows: vehicle 5 with the 3rd, then vehicle 3 with the 2nd.
void TOCacheDanychB::PozycjeKTCH(std::int32_t driverId, std::vector<TPozycjaKTCH> &lista)
{
    std::lock_guard lock(m_mutex);
    // a card seen more than once in a vehicle gives its latest sighting, in the list's order
    std::vector<std::int32_t> kolejnosc;
    std::map<std::int32_t, TDateTime> czasy;
    for (const TWpisKTCHCache &e : m_ktch) {
        if (e.IdKierowcy != driverId)
            continue;
        const auto [it, nowy] = czasy.try_emplace(e.IdPojazdu, e.Czas);
        if (nowy)
            kolejnosc.push_back(e.IdPojazdu);
        else
            it->second = std::max(it->second, e.Czas);
    }
    for (std::int32_t id : kolejnosc)
        lista.push_back(
                {id, velmo::toQDateTime(czasy[id]).toString(QStringLiteral("yyyy-MM-dd"))});
}

// Replaces the card names with those the server access object holds; without that object the
// present ones stay.
void TOCacheDanychB::PrzejmijKTCHSerwera()
{
    if (!ODostepXML)
        return;
    // Held over the whole exchange so that no other thread sees the list empty or half filled. The
    // methods called below lock m_mutex again.
    std::lock_guard lock(m_mutex);
    WyczyscKTCH();
    for (const TWpisKTCH &e : ODostepXML->NazwyKTCH)
        DopiszNazweKTCH(e.IdPojazdu, e.IdKierowcy, e.Nazwa, e.Data, e.Numer);
    SortujKTCH();
}

// --- areas -------------------------------------------------------------------------------------

QString TOCacheDanychB::NazwaObszaruSpecjalnego(std::int32_t id)
{
    switch (id) {
    case -100100:
        return QStringLiteral("Cały teren");
    case -100103:
        return QStringLiteral("Wg kategorii");
    case -100101:
        return QStringLiteral("Dowolny zdefiniowany");
    case -100102:
        return QStringLiteral("Poza jakimkolwiek obszarem");
    default:
        return QString();
    }
}

QString TOCacheDanychB::NazwaObszaru(std::int32_t id)
{
    if (const QString specjalna = NazwaObszaruSpecjalnego(id); !specjalna.isEmpty())
        return specjalna;
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Obszary> table = glowny::TabelaObszarow;
    if (const TRekObszary *r = table ? table->ObszarWgId(id) : nullptr)
        return r->NZ;
    return QStringLiteral("Obszar:") + QString::number(id);
}

// Searches by the server's id, which is separate from the id NazwaObszaru takes; the special ids
// are not recognised here.
QString TOCacheDanychB::NazwaObszaruWgIdSrv(std::int32_t serverId)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Obszary> table = glowny::TabelaObszarow;
    if (const TRekObszary *r = table ? table->ObszarWgIdSerwera(serverId) : nullptr)
        return r->NZ;
    return QStringLiteral("Obszar:") + QString::number(serverId);
}

// On false t1 and t2 are left as they were, so the caller must set them beforehand or check the
// result.
bool TOCacheDanychB::ParametryObszaru(std::int32_t id, std::int32_t &t1, std::int32_t &t2)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Obszary> table = glowny::TabelaObszarow;
    const TRekObszary *r = table ? table->ObszarWgId(id) : nullptr;
    if (!r)
        return false;
    t1 = r->T1;
    t2 = r->T2;
    return true;
}

QString TOCacheDanychB::TekstObszaru(std::int32_t id)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Obszary> table = glowny::TabelaObszarow;
    const TRekObszary *r = table ? table->ObszarWgId(id) : nullptr;
    return r ? r->OP : QString();
}

// As in ParametryObszaru, out is written only when the area exists.
bool TOCacheDanychB::KategorieObszaru(std::int32_t id, std::array<QString, 3> &out)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Obszary> table = glowny::TabelaObszarow;
    const TRekObszary *r = table ? table->ObszarWgId(id) : nullptr;
    if (!r)
        return false;
    out = {r->K1, r->K2, r->K3};
    return true;
}

bool TOCacheDanychB::KategorieObszaruWgNazwy(const QString &name, std::array<QString, 3> &out)
{
    std::lock_guard lock(m_mutex);
    const std::shared_ptr<TOBXML_Obszary> table = glowny::TabelaObszarow;
    const TRekObszary *r = table ? table->ObszarWgNazwy(name) : nullptr;
    if (!r)
        return false;
    out = {r->K1, r->K2, r->K3};
    return true;
}

void TOCacheDanychB::ListaKategoriiObszarow(int slot, QStringList &list)
{
    std::lock_guard lock(m_mutex);
    list.clear();
    const std::shared_ptr<TOBXML_Obszary> table = glowny::TabelaObszarow;
    if (!table)
        return;
    for (int i = 0; i < table->LiczbaRekordow(); ++i) {
        const TRekObszary *r = table->Rekord(i);
        // Slots 2 and 3 choose K2 and K3; any other value falls back to K1. Areas without a
        // category leave a single empty entry at the head of the sorted list.
        list.append(slot == 2 ? r->K2 : slot == 3 ? r->K3 : r->K1);
    }
    list.sort();
    list.removeDuplicates();
}

// --- other names -------------------------------------------------------------------------------

QString TOCacheDanychB::NazwaKorytarza(std::int32_t id)
{
    std::lock_guard lock(m_mutex);
    // Without a source the map stays empty but counts as loaded, and the ids get the fallback
    // text. The source is called with m_mutex held, so other threads wait here until it returns.
    const auto load = [this] {
        m_korytarze.clear();
        if (m_zrodloKorytarzy)
            for (auto &[k, name] : m_zrodloKorytarzy())
                m_korytarze.try_emplace(k, name);
        m_korytarzeWczytane = true;
        m_czasKorytarzy = terazMs();
        ++m_wczytaniaKorytarzy;
    };
    if (!m_korytarzeWczytane)
        load();
    auto f = m_korytarze.find(id);
    if (f == m_korytarze.end() && terazMs() - m_czasKorytarzy > kOdswiezenieKorytarzyMs) {
        load();
        f = m_korytarze.find(id);
    }
    return f != m_korytarze.end() ? f->second : QStringLiteral("Korytarz:") + QString::number(id);
}

QString TOCacheDanychB::NazwaDrogiPlatnej(std::int32_t id)
{
    std::lock_guard lock(m_mutex);
    if (!m_drogiWczytane) {
        // once per run, also when the server could not answer
        m_drogiWczytane = true;
        if (m_zrodloDrog)
            if (const std::optional<QByteArray> answer = m_zrodloDrog())
                m_drogiPlatne = CacheDanychB::CzytajDrogiPlatne(*answer);
    }
    const auto f = m_drogiPlatne.find(id);
    return f != m_drogiPlatne.end() ? f->second
                                    : QStringLiteral("Droga płatna:") + QString::number(id);
}

// The component table goes first. For a code it lacks, the top byte gives the kind and the lower
// 24 bits the number: 0x01000005 becomes "Naczepa: 5" and 0x020000AB becomes "Komponent: 0000AB".
// Other kinds give an empty text.
QString TOCacheDanychB::NazwaKomponentu(std::int32_t id)
{
    {
        std::lock_guard lock(m_mutex);
        const std::shared_ptr<TOBXML_Komponenty> table = glowny::TabelaKomponentow;
        if (const TRekKomponenty *r = table ? table->KomponentWgKodu(id) : nullptr)
            return r->NAZWA;
    }
    // Unsigned, so that the shift by 24 brings in zeros also when the top bit is set.
    const std::uint32_t u = std::uint32_t(id);
    const std::uint32_t low = u & 0xFFFFFFu;
    switch (u >> 24) {
    case 1:
        return QStringLiteral("Naczepa: ") + QString::number(low);
    case 2:
        return QStringLiteral("Komponent: ") + QStringLiteral("%1").arg(low, 6, 16, QChar(u'0')).toUpper();
    default:
        return {};
    }
}

QString TOCacheDanychB::NazwaZdarzenia(std::int32_t code)
{
    if (code == 65121)
        return QStringLiteral("Kod kreskowy");
    // Codes 65131 to 65133 map to entries 0 to 2 of the names kept in oglowny. They are answered
    // before the definitions are searched, so a definition with such a code is not used.
    if (code >= 65131 && code <= 65133)
        return oglowny ? oglowny->NazwyWejscWirtualnych[std::size_t(code - 65131)] : QString();
    for (const velmo::TDefinicjaZdarzenia &d : velmo::zrodloPojazdow()->DefinicjeZdarzen())
        if (d.Kod == code)
            return d.Nazwa;
    return QStringLiteral("???");
}

// Adds to the list without clearing it. The binary search needs a list that arrives empty or
// already sorted; each name then goes to its place, and one already present is not repeated.
void TOCacheDanychB::ListaNazwZdarzen(QStringList &list)
{
    const auto insert = [&list](const QString &name) {
        const auto at = std::lower_bound(list.begin(), list.end(), name);
        if (at == list.end() || *at != name)
            list.insert(at, name);
    };
    for (const velmo::TDefinicjaZdarzenia &d : velmo::zrodloPojazdow()->DefinicjeZdarzen())
        insert(d.Nazwa);
    for (int c = 65131; c <= 65133; ++c)
        insert(NazwaZdarzenia(c));
}

void TOCacheDanychB::ListaOpisowAlarmow(QStringList &list)
{
    list.clear();
    for (const TDanePojazdu &v : velmo::zrodloPojazdow()->Pojazdy())
        for (const QString &a : v.Alarmy)
            if (!a.isEmpty())
                list.append(a);
    list.sort();
    list.removeDuplicates();
}

// Loads the table on first use and again when the stamp in oglowny differs from the one
// remembered. The caller holds m_mutex and must not keep references to records across this call,
// since the old table is destroyed.
void TOCacheDanychB::wczytajWejsciaWirtualne()
{
    // Read before loading: if the stamp changes while the table is being read, the next call sees
    // the difference and loads again.
    const std::int32_t stamp = oglowny ? oglowny->ZnacznikWejscWirtualnych.load() : 0;
    if (!m_weWirtualne || stamp != m_znacznikWeWirtualnych) {
        m_weWirtualne = std::make_unique<TOBXML_WejsciaWirtualne>();
        m_weWirtualne->WczytajZeSpecjalnymi();
        m_znacznikWeWirtualnych = stamp;
    }
}

// Appends one message for each virtual input of this SN that CzyAktywne finds active in the given
// input bits; what lista already holds stays.
void TOCacheDanychB::AlarmyWejscWirtualnych(std::int32_t sn, std::uint32_t wejscia,
                                            std::vector<TRekKomunikatDoWyswietlenia> &lista)
{
    std::lock_guard lock(m_mutex);
    wczytajWejsciaWirtualne();
    // Taken once, so all messages of one call carry the same time.
    const TDateTime now = velmo::now();
    for (int i = 0; i < m_weWirtualne->LiczbaRekordow(); ++i) {
        const TRekBXML_WejscieWirtualne &r = *m_weWirtualne->Rekord(i);
        if (r.SN != sn || !TOBXML_WejsciaWirtualne::CzyAktywne(wejscia, r))
            continue;
        TRekKomunikatDoWyswietlenia d;
        d.Komunikat.CZ = now;
        d.Komunikat.ID = r.I_RD;
        // Converted before the cut, so the limit of 160 counts bytes.
        d.Komunikat.TR = velmo::toCp1250(r.NAZWA).left(160);
        d.Komunikat.WK = 0;
        d.AB = 4;
        d.KolorTekstu = r.I_KN;
        d.Kolor = r.I_KT;
        // The range check keeps the index within 0 to 2; records with another I_RD get no Nazwa.
        if (oglowny && r.I_RD >= TOBXML_WejsciaWirtualne::kRodzaj1
            && r.I_RD <= TOBXML_WejsciaWirtualne::kRodzaj3)
            d.Nazwa = velmo::toCp1250(oglowny->NazwyWejscWirtualnych[std::size_t(
                                              r.I_RD - TOBXML_WejsciaWirtualne::kRodzaj1)])
                              .left(40);
        lista.push_back(std::move(d));
    }
}

bool TOCacheDanychB::KoloryWejsciaWirtualnego(std::int32_t sn, const QString &eventName,
                                              std::int32_t &colour, std::int32_t &colour2)
{
    std::lock_guard lock(m_mutex);
    wczytajWejsciaWirtualne();
    for (int i = 0; i < m_weWirtualne->LiczbaRekordow(); ++i) {
        const TRekBXML_WejscieWirtualne &r = *m_weWirtualne->Rekord(i);
        if (r.SN != sn)
            continue;
        // An older name of the input is accepted too, so events stored under it still get their
        // colours. The first fitting record decides, and without one the two colours are left
        // unchanged.
        if (r.NAZWA == eventName || TOBXML_WejsciaWirtualne::IndeksStarszejNazwy(r, eventName) > 0) {
            colour = r.I_KN;
            colour2 = r.I_KT;
            return true;
        }
    }
    return false;
}

// which is 0 or 1 and picks both the file and its keyword list. The text fits when it contains a
// keyword, regardless of case. The files are read once per object, so later edits are not noticed;
// a file that cannot be opened leaves its list empty and nothing matches.
bool TOCacheDanychB::czynnosc(int which, const QString &text)
{
    std::lock_guard lock(m_mutex);
    if (!m_czynnosciWczytane) {
        m_czynnosciWczytane = true;
        const char *files[2] = {"CzynKier_WyrJazd.cfg", "CzynKier_JazdaPrywatna.cfg"};
        for (int i = 0; i < 2; ++i) {
            QFile f(velmo::programPath(QString::fromLatin1(files[i])));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            // a blank line is no keyword: contained in every text, it would match them all
            for (const QByteArray &line : velmo::splitLines(f.readAll()))
                if (!line.trimmed().isEmpty())
                    m_czynnosci[std::size_t(i)].append(velmo::fromCp1250(line).toUpper());
        }
    }
    const QString upper = text.toUpper();
    for (const QString &line : m_czynnosci[std::size_t(which)])
        if (upper.contains(line))
            return true;
    return false;
}

bool TOCacheDanychB::CzynnoscWyrJazd(const QString &text)
{
    return czynnosc(0, text);
}

bool TOCacheDanychB::CzynnoscJazdaPrywatna(const QString &text)
{
    return czynnosc(1, text);
}

// --- vehicle settings --------------------------------------------------------------------------

std::int32_t TOCacheDanychB::PojazdTP1(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->TP1 : 11;
}

void TOCacheDanychB::PojazdIKHIIKLO(std::int32_t id, std::int32_t &ikhi, std::int32_t &iklo)
{
    const auto v = dane(id);
    ikhi = v ? v->IKHI : 0;
    iklo = v ? v->IKLO : 0;
}

// The low three bits, a value from 0 to 7. A KST6 of 2061 (2048 + 13) gives 5 here, and
// PojazdKST6Bit11 is true for it.
std::int32_t TOCacheDanychB::PojazdKST6Tryb(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->KST6 & 7 : 0;
}

bool TOCacheDanychB::PojazdKST6Bit11(std::int32_t id)
{
    const auto v = dane(id);
    return v && (v->KST6 & (1 << 11));
}

// Wider than its name: a KSY33 of 1 or more also gives true, whatever bit 22 says.
bool TOCacheDanychB::PojazdKST11Bit22(std::int32_t id)
{
    const auto v = dane(id);
    return v && ((v->KST11 & (1 << 22)) || v->KSY33 >= 1);
}

std::int32_t TOCacheDanychB::PojazdKSY2(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->KSY2 : 0;
}

bool TOCacheDanychB::PojazdKSY2Bit13(std::int32_t id)
{
    const auto v = dane(id);
    return v && (v->KSY2 & (1 << 13));
}

namespace {
// Byte n of a word, n = 0 for the lowest and 3 for the highest. The unsigned shift keeps the
// result within 0 to 255 for negative words: 0x80000304 gives 3 for n = 1 and 128 for n = 3.
std::int32_t bajt(std::int32_t word, int n)
{
    return std::int32_t((std::uint32_t(word) >> (8 * n)) & 0xFFu);
}
} // namespace

std::int32_t TOCacheDanychB::PojazdKSY10Bajt1(std::int32_t id)
{
    const auto v = dane(id);
    return v ? bajt(v->KSY10, 1) : 0;
}

std::int32_t TOCacheDanychB::PojazdKSY10Bajt3(std::int32_t id)
{
    const auto v = dane(id);
    return v ? bajt(v->KSY10, 3) : 0;
}

std::int32_t TOCacheDanychB::PojazdKSY11(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->KSY11 : 0;
}

std::uint16_t TOCacheDanychB::PojazdKSY12Nisko(std::int32_t id)
{
    const auto v = dane(id);
    return v ? std::uint16_t(std::uint32_t(v->KSY12) & 0xFFFFu) : 0;
}

// The unsigned conversion comes before the shift so that a negative KSY12 gives its plain upper
// half. 0x00050003 gives 5 here and 3 from PojazdKSY12Nisko.
std::uint16_t TOCacheDanychB::PojazdKSY12Wysoko(std::int32_t id)
{
    const auto v = dane(id);
    return v ? std::uint16_t(std::uint32_t(v->KSY12) >> 16) : 0;
}

// Unpacks KSY21: bits 0 to 2 decide enabled and the result, bit 3 gives second, bytes 1 and 2 the
// small values. 0x0005020A gives enabled (low bits 2), second true, small1 = 2, small2 = 5.
bool TOCacheDanychB::PojazdKSY21(std::int32_t id, bool &enabled, bool &second, std::int32_t &small1,
                                 std::int32_t &small2, double &factor)
{
    enabled = false;
    second = false;
    small1 = small2 = 0;
    factor = 0;
    if (id <= 0)
        return false;
    // From here on the factor is 1.0 even when the result is false; only an id of 0 or less leaves
    // it at 0.
    factor = 1.0;
    const auto v = dane(id);
    if (!v)
        return false;
    small1 = bajt(v->KSY21, 1);
    small2 = bajt(v->KSY21, 2);
    second = (v->KSY21 & (1 << 3)) != 0;
    // Tested after the other values are filled in, so they are valid for a known vehicle even when
    // the result is false.
    if ((v->KSY21 & 7) == 0)
        return false;
    enabled = true;
    return true;
}

// Each 16-bit half is stored in tens: 0x00030014 returns 20 * 10 = 200 and sets high to 3 * 10 =
// 30.
std::int32_t TOCacheDanychB::PojazdKSY27(std::int32_t id, std::int32_t &high)
{
    const auto v = dane(id);
    if (!v) {
        high = 0;
        return 0;
    }
    high = std::int32_t(std::uint32_t(v->KSY27) >> 16) * 10;
    return std::int32_t(std::uint32_t(v->KSY27) & 0xFFFFu) * 10;
}

std::int32_t TOCacheDanychB::PojazdKSY30(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->KSY30 : 0;
}

std::int32_t TOCacheDanychB::PojazdKSY31Bajt2(std::int32_t id)
{
    const auto v = dane(id);
    return v ? bajt(v->KSY31, 2) : 0;
}

std::int32_t TOCacheDanychB::PojazdKSY33(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->KSY33 : 0;
}

std::int32_t TOCacheDanychB::PojazdKSY34(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->KSY34 : 0;
}

void TOCacheDanychB::PojazdKSY7KSY32(std::int32_t id, std::int32_t &ksy7, std::int32_t &b0,
                                     std::int32_t &b1)
{
    const auto v = dane(id);
    ksy7 = v ? v->KSY7 : 0;
    b0 = v ? bajt(v->KSY32, 0) : 0;
    b1 = v ? bajt(v->KSY32, 1) : 0;
}

std::int32_t TOCacheDanychB::PojazdK3EX(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->K3EX : 0;
}

// Each threshold is a three-digit group of OBRSZ times 100 plus one byte of KSY38. OBRSZ 38018010
// splits into 10, 18 and 38, so with KSY38 = 50 the thresholds are 1050, 1800 and 3800. The result
// tells whether the vehicle is known, not whether the defaults were used.
bool TOCacheDanychB::ProgiObrotow(std::int32_t id, std::int32_t &p1, std::int32_t &p2,
                                  std::int32_t &p3)
{
    const auto v = dane(id);
    p1 = p2 = p3 = 0;
    if (v) {
        const std::uint32_t o = std::uint32_t(v->OBRSZ);
        p1 = std::int32_t(o % 1000) * 100 + bajt(v->KSY38, 0);
        p2 = std::int32_t(o / 1000 % 1000) * 100 + bajt(v->KSY38, 1);
        p3 = std::int32_t(o / 1000000 % 1000) * 100 + bajt(v->KSY38, 2);
    }
    // The defaults come in only when all three are 0, which includes an unknown vehicle; a single
    // 0 beside a set threshold is kept.
    if (p1 == 0 && p2 == 0 && p3 == 0) {
        p1 = 1000;
        p2 = 1800;
        p3 = 3800;
    }
    return v.has_value();
}

std::array<std::uint8_t, 4> TOCacheDanychB::PolaInfoPojazdu(std::int32_t id)
{
    std::array<std::uint8_t, 4> codes{};
    if (id > 0) {
        std::lock_guard lock(m_mutex);
        if (const TPojazdCache *p = pojazd(id))
            codes = p->PolaInfo;
    }
    // All four codes 0 means no choice was made, and an unknown vehicle ends up here too; both get
    // the standard fields.
    if (codes == std::array<std::uint8_t, 4>{})
        codes = {2, 3, 6, 7};
    return codes;
}

// Fills the block with defaults first and then lays the vehicle's bytes over its beginning. A
// shorter configuration therefore keeps the defaults in the rest, and a longer one is cut to the
// block's size. For an unknown vehicle the block holds the defaults and the result is false.
bool TOCacheDanychB::KonfiguracjaUrzadzenia(std::int32_t id, PomoceEV::TRekKonfiguracjaUrz &block)
{
    PomoceEV::DomyslnaKonfiguracjaUrz(block);
    const auto v = dane(id);
    if (!v)
        return false;
    const auto n = std::min<qsizetype>(v->KonfiguracjaUrz.size(), PomoceEV::kRozmiarKonfiguracjiUrz);
    std::copy_n(reinterpret_cast<const std::uint8_t *>(v->KonfiguracjaUrz.constData()), n,
                block.begin());
    return true;
}

bool TOCacheDanychB::PojazdTrzyWartosci(std::int32_t id, std::int32_t &a, std::int32_t &b,
                                        std::int32_t &c)
{
    a = b = c = 0;
    if (id <= 0)
        return false;
    // One pointer for both calls, so the refresh and the reading reach the same source. The
    // refresh has to come first, otherwise the record would hold the values from before it.
    const std::shared_ptr<velmo::ZrodloPojazdow> source = velmo::zrodloPojazdow();
    source->OdswiezDaneDodatkowe(60);
    const auto v = source->PojazdWgId(id);
    if (!v)
        return false;
    a = v->TrzyWartosci[0];
    b = v->TrzyWartosci[1];
    c = v->TrzyWartosci[2];
    // The three outputs are set for any known vehicle; true says in addition that all of them are
    // above 0.
    return a > 0 && b > 0 && c > 0;
}

QString TOCacheDanychB::PojazdTekstDodatkowy(std::int32_t id)
{
    const auto v = dane(id);
    return v ? v->TekstDodatkowy : QString();
}

bool TOCacheDanychB::DomyslneParametryPojazdu(std::int32_t, std::int32_t &a, std::int32_t &b)
{
    a = 0;
    b = 11;
    return true;
}

// Names the inputs "We1" to "We32". WejsciaDomyslne compares with the same pattern, so the two
// have to change together.
TOCacheDanychB::OpisyWejsc TOCacheDanychB::DomyslneOpisyWejsc()
{
    OpisyWejsc out;
    for (int i = 0; i < 32; ++i)
        out[std::size_t(i)].Nazwa = QStringLiteral("We") + QString::number(i + 1);
    return out;
}

// Starts from the defaults and overlays the vehicle's records from the signal table. If the table
// has none for its SN, the signals are requested and this call returns the plain defaults.
TOCacheDanychB::OpisyWejsc TOCacheDanychB::OpisyWejscPojazdu(std::int32_t id)
{
    OpisyWejsc out = DomyslneOpisyWejsc();
    const std::int32_t sn = SNPojazdu(id);
    if (sn == 0)
        return out;
    const std::shared_ptr<TOBXML_SygnalyPoj> table = glowny::TabelaSygnalowPoj;
    const int first = table ? table->IndeksPojazdu(sn) : -1;
    if (first < 0) {
        ZlecenieSygnalow request;
        {
            // The request is copied under the lock but called outside it, so it does not hold up
            // other threads that need this object.
            std::lock_guard lock(m_mutex);
            request = m_zlecenieSygnalow;
        }
        if (request)
            request(sn); // the next call finds them
        return out;
    }
    // Stops at the first record of another SN, so a vehicle's records must stand together in the
    // table.
    for (int i = first; i < table->LiczbaRekordow() && table->Rekord(i)->SN == sn; ++i) {
        const TRekSygnalyPoj &r = *table->Rekord(i);
        if (r.RJ != 1 || r.IDN < 1 || r.IDN > 32)
            continue;
        // IDN counts from 1 and the array from 0: input 16 lands in out[15].
        TOpisWejscia &d = out[std::size_t(r.IDN - 1)];
        d.A = r.O0;
        d.B = r.O1;
        d.Nazwa = utnij(r.N0, 20);
        d.Nazwa2 = utnij(r.N1, 20);
        d.C = r.I0;
        d.D = r.I1;
    }
    // input 16 carries the ignition on older devices; the event readers move it into input 1
    out[0] = out[15];
    return out;
}

// Returns the index from 0 to 31, not the input number: among the default names "We3" gives 2. 255
// means no such name. The first match wins, so in descriptions where entry 1 is a copy of entry 16
// the name of input 16 gives 0.
std::uint8_t TOCacheDanychB::NumerWejscia(const OpisyWejsc &descriptions, const QString &name)
{
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        if (descriptions[i].Nazwa == name)
            return std::uint8_t(i);
    return 255;
}

// Looks at A, B and the name only; one changed entry is enough for false.
bool TOCacheDanychB::WejsciaDomyslne(const OpisyWejsc &descriptions)
{
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const TOpisWejscia &d = descriptions[i];
        if (d.A != -1 || d.B != -1 || d.Nazwa != QStringLiteral("We") + QString::number(i + 1))
            return false;
    }
    return true;
}

// Reads lines of the form SN, semicolon, value: "1234;-50;" gives SN 1234 the correction -50.
// Lines with a 0 or without two numbers are dropped. A missing file simply means no corrections,
// while one that exists but cannot be read sets m_korektyNieczytelne, which blocks saving.
void TOCacheDanychB::WczytajKorektyLicznika()
{
    std::lock_guard lock(m_mutex);
    m_korekty.clear();
    m_kolejnoscKorekt.clear();
    m_korektyNieczytelne = false;
    QFile f(sciezkaKorekt());
    if (!f.open(QIODevice::ReadOnly)) {
        m_korektyNieczytelne = f.exists();
        return;
    }
    const QByteArray text = f.readAll();
    // A read that broke off would leave a partial list, and saving that would drop the remaining
    // vehicles from the file.
    if (f.error() != QFileDevice::NoError) {
        m_korektyNieczytelne = true;
        return;
    }
    for (const QByteArray &line : velmo::splitLines(text)) {
        const QList<QByteArray> parts = line.split(';');
        if (parts.size() < 2)
            continue;
        bool ok1 = false, ok2 = false;
        const int sn = parts[0].trimmed().toInt(&ok1);
        const int value = parts[1].trimmed().toInt(&ok2);
        if (!ok1 || !ok2 || sn == 0 || value == 0)
            continue;
        // For a repeated SN the last value counts, but the SN keeps its first place in the order
        // and is listed once.
        if (m_korekty.insert_or_assign(sn, value).second)
            m_kolejnoscKorekt.push_back(sn);
    }
}

// The corrections are stored by SN, so the id is translated first; 0 means an unknown vehicle or
// no correction.
std::int32_t TOCacheDanychB::KorektaLicznika(std::int32_t id)
{
    const std::int32_t sn = SNPojazdu(id);
    if (sn == 0)
        return 0;
    std::lock_guard lock(m_mutex);
    const auto f = m_korekty.find(sn);
    return f == m_korekty.end() ? 0 : f->second;
}

// Writes the whole file in the order kept in m_kolejnoscKorekt; the caller holds m_mutex. Each SN
// in that list must also be in m_korekty, otherwise at() throws.
bool TOCacheDanychB::zapiszKorekty() const
{
    if (m_korektyNieczytelne)
        return false; // the other vehicles' corrections would be lost
    QByteArray text;
    for (const std::int32_t sn : m_kolejnoscKorekt) {
        text += QByteArray::number(sn) + ';' + QByteArray::number(m_korekty.at(sn)) + ";\r\n";
    }
    return Robocze::ZapiszPlikCaly(sciezkaKorekt(), text);
}

bool TOCacheDanychB::UstawKorekteLicznika(std::int32_t id, std::int32_t value, bool add)
{
    const std::int32_t sn = SNPojazdu(id);
    if (sn == 0)
        return false;
    std::lock_guard lock(m_mutex);
    // A new entry starts at 0, so adding to a vehicle without a correction gives just the value.
    // Its SN must join the order list too, or the save would leave it out.
    auto [it, inserted] = m_korekty.try_emplace(sn, 0);
    if (inserted)
        m_kolejnoscKorekt.push_back(sn);
    // With a correction of 100 and a value of -30, add gives 70 and a plain set gives -30. The
    // value in memory changes before the save and stays changed if the save fails.
    it->second = add ? it->second + value : value;
    if (!zapiszKorekty()) {
        TraceBledow(QStringLiteral("OCacheDanychB: nie zapisano KorektyLKMD.cfg"));
        return false;
    }
    return true;
}
