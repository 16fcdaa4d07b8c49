/*
 * Stores virtual inputs, each a bit pattern under a mask with a name and up to four older names,
 * and exchanges them with the server. Loading through WczytajZeSpecjalnymi and importing both end
 * by repairing the event codes and making sure the three program-wide records exist, whose names
 * are then copied to the main object. The older names are kept latest day first with empty slots
 * last. Writing and both name lookups stop at the first empty slot, so code that fills or changes
 * slots must call SortujSloty.
 */
#include "tables/BXML_WejsciaWirtualne.h"

#include "core/RoboczeTeksty.h"
#include "tables/ZnanePojazdy.h"

#include <tuple>

using namespace velmo;

TOBXML_WejsciaWirtualne::TOBXML_WejsciaWirtualne(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_WejsciaWirtualne", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_WejsciaWirtualne::Porownaj(const TRekBXML_WejscieWirtualne &a,
                                      const TRekBXML_WejscieWirtualne &b)
{
    // PierwszyPojazduWIndeksie searches by this same order, so the two must change together.
    return std::tie(a.SN, a.DATA) < std::tie(b.SN, b.DATA);
}

void TOBXML_WejsciaWirtualne::InicjujRekord(TRekBXML_WejscieWirtualne &r) const
{
    r = TRekBXML_WejscieWirtualne{};
    r.XMODDATA = velmo::now();
}

std::unique_ptr<TRekBXML_WejscieWirtualne> TOBXML_WejsciaWirtualne::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_WejscieWirtualne>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_WejsciaWirtualne::zapiszRekord(const TRekBXML_WejscieWirtualne &r, TekstRekordu &out,
                                           CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_LI", r.I_LI);
    out.liczba("I_MA", r.I_MA);
    out.liczba("I_KN", r.I_KN);
    out.liczba("I_KT", r.I_KT);
    out.liczba("I_RD", r.I_RD);
    out.liczba("I_IK", r.I_IK);
    // Stops at the first empty slot: with days 300, 0, 100 just the first would be written.
    // SortujSloty closes such gaps.
    for (int n = 1; n <= 4 && r.Sloty[size_t(n - 1)].I_A != 0; ++n) {
        const TSlotNazwyWejscia &s = r.Sloty[size_t(n - 1)];
        const QByteArray d = QByteArray::number(n);
        out.liczba(QByteArray("I_A" + d), s.I_A);
        out.liczba(QByteArray("I_B" + d), s.I_B);
        out.liczba(QByteArray("I_C" + d), s.I_C);
        out.liczba(QByteArray("I_D" + d), s.I_D);
        out.tekst(QByteArray("S_A" + d), s.S_A, kNazwa);
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_WejscieWirtualne>
TOBXML_WejsciaWirtualne::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    PolaWymagane c(kPolaSnData);
    bool slotDays = false;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // The branch is empty because the call itself stores the header field and counts it in c
        // for the check at the end.
        if (czytajPoleNaglowkaSnData(*r, tag, value, c)) {
        } else if (tag == "I_LI") {
            r->I_LI = liczbaPola(value);
        } else if (tag == "I_MA") {
            r->I_MA = liczbaPola(value);
        } else if (tag == "I_KN") {
            r->I_KN = liczbaPola(value);
        } else if (tag == "I_KT") {
            r->I_KT = liczbaPola(value);
        } else if (tag == "I_RD") {
            r->I_RD = liczbaPola(value, kRodzaj1);
        } else if (tag == "I_IK") {
            r->I_IK = liczbaPola(value);
        } else {
            // the older-name slots: I_A1, S_A2... (numbers other than 1 to 4 are ignored)
            static const char *const kSlotTags[] = {"I_A", "I_B", "I_C", "I_D", "S_A"};
            // A tag is tried against the first prefix it contains and no other, whether or not its
            // number is usable. I_B2 matches at k = 1 and gives n = 2, so it fills Sloty[1].
            for (int k = 0; k < 5; ++k) {
                std::int32_t n = -1;
                if (!tag.contains(kSlotTags[k]))
                    continue;
                if (Robocze::LiczbaPoNazwie(kSlotTags[k], tag, n) && n >= 1 && n <= 4) {
                    TSlotNazwyWejscia &s = r->Sloty[size_t(n - 1)];
                    switch (k) {
                    case 0:
                        s.I_A = liczbaPola(value);
                        slotDays = true;
                        break;
                    case 1:
                        s.I_B = liczbaPola(value);
                        break;
                    case 2:
                        s.I_C = liczbaPola(value);
                        break;
                    case 3:
                        s.I_D = liczbaPola(value);
                        break;
                    default:
                        s.S_A = tekstPola(value, kNazwa);
                        break;
                    }
                }
                break;
            }
        }
    }
    // Sorting waits until the whole block is read: moving slots earlier would make a later I_B2
    // line land in another name's slot.
    if (slotDays)
        SortujSloty(*r);
    // exactly one positive SN line and one DATA line
    if (!c.komplet())
        return nullptr;
    return r;
}

// The special records are set up even when loading fails; the result still tells how the loading
// went.
bool TOBXML_WejsciaWirtualne::WczytajZeSpecjalnymi()
{
    const bool ok = Wczytaj();
    SprawdzRodzaje();
    UstawNazwySpecjalne();
    return ok;
}

bool TOBXML_WejsciaWirtualne::CzyProgramowy(const TRekBXML_WejscieWirtualne &r)
{
    // SN is not tested, so these three fields alone decide which records are exempt from
    // SprawdzRodzaje.
    return r.I_LI == 0 && r.I_MA == 0 && r.I_KN == 1;
}

void TOBXML_WejsciaWirtualne::SprawdzRodzaje()
{
    // An input with a code outside the range falls back to the first kind. Program-wide records
    // are left alone, as their code is what RekordSpecjalny finds them by.
    for (auto &r : Rekordy)
        if (!CzyProgramowy(*r) && (r->I_RD < kRodzaj1 || r->I_RD > kRodzaj3))
            r->I_RD = kRodzaj1;
}

TRekBXML_WejscieWirtualne *TOBXML_WejsciaWirtualne::RekordSpecjalny(std::int32_t rodzaj)
{
    // Accepts the short numbers 1 to 3 as well as the codes themselves: 2 becomes 65132. Anything
    // else gives nullptr.
    if (rodzaj >= 1 && rodzaj <= 3)
        rodzaj += kRodzaj1 - 1;
    if (rodzaj < kRodzaj1 || rodzaj > kRodzaj3)
        return nullptr;
    for (auto &r : Rekordy)
        if (CzyProgramowy(*r) && r->I_RD == rodzaj)
            return r.get();
    // None found, so one is created and added; code 65133 gets the name WeWirt3. There is no sort
    // here: UstawNazwySpecjalne does it once for all additions, and a direct caller has to see to
    // the order itself.
    auto r = NowyRekord();
    r->XID = NowyIdLokalny();
    r->DATA = velmo::now();
    r->SN = 1;
    r->I_LI = 0;
    r->I_MA = 0;
    r->I_KN = 1;
    r->I_RD = rodzaj;
    r->NAZWA = QStringLiteral("WeWirt%1").arg(rodzaj - kRodzaj1 + 1);
    return Dodaj(std::move(r));
}

void TOBXML_WejsciaWirtualne::UstawNazwySpecjalne()
{
    // RekordSpecjalny may add records, and a changed count is the sign that sorting is needed.
    const int before = LiczbaRekordow();
    for (std::int32_t k = kRodzaj1; k <= kRodzaj3; ++k) {
        const TRekBXML_WejscieWirtualne *r = RekordSpecjalny(k);
        if (oglowny && r)
            oglowny->NazwyWejscWirtualnych[size_t(k - kRodzaj1)] = r->NAZWA;
    }
    if (LiczbaRekordow() != before)
        Sortuj();
}

bool TOBXML_WejsciaWirtualne::CzyAktywne(std::uint32_t wejscia, const TRekBXML_WejscieWirtualne &r)
{
    // With mask 5 and pattern 4, inputs 6 match (6 & 5 = 4) and inputs 5 do not (5 & 5 = 5). A
    // zero mask matches whatever the inputs are, which includes the program-wide records.
    const std::uint32_t mask = std::uint32_t(r.I_MA);
    return (wejscia & mask) == (std::uint32_t(r.I_LI) & mask);
}

QString TOBXML_WejsciaWirtualne::NazwaNaDzien(const TRekBXML_WejscieWirtualne &r, TDateTime data)
{
    const std::int64_t day = velmo::dayNumber(data);
    QString name = r.NAZWA;
    // Walks back in time from the current name while the slot's last day still covers the asked
    // day; the last slot passed wins. With slots ending on days 300, 200 and 100, day 150 takes
    // the second name, day 200 does too as the end day is included, and day 301 keeps the current
    // name.
    for (const TSlotNazwyWejscia &s : r.Sloty) {
        if (s.I_A == 0 || s.I_A < day)
            break;
        name = s.S_A;
    }
    return name;
}

// Gives the slot number from 1, or 0 when no used slot has exactly this name. If a name occurs
// twice, the later period wins because it comes first.
int TOBXML_WejsciaWirtualne::IndeksStarszejNazwy(const TRekBXML_WejscieWirtualne &r,
                                                 const QString &name)
{
    for (int n = 0; n < 4 && r.Sloty[size_t(n)].I_A != 0; ++n)
        if (r.Sloty[size_t(n)].S_A == name)
            return n + 1;
    return 0;
}

void TOBXML_WejsciaWirtualne::SortujSloty(TRekBXML_WejscieWirtualne &r)
{
    // descending by day; an empty slot (0) goes after every used one
    std::stable_sort(r.Sloty.begin(), r.Sloty.end(),
                     [](const TSlotNazwyWejscia &a, const TSlotNazwyWejscia &b) {
                         // Tests emptiness apart from the day value, so that even a negative day
                         // would stay ahead of the empty slots. Two empty slots compare as equal
                         // below.
                         if ((a.I_A == 0) != (b.I_A == 0))
                             return b.I_A == 0;
                         return a.I_A > b.I_A;
                     });
}

int TOBXML_WejsciaWirtualne::PierwszyPojazduWIndeksie(std::int32_t sn) const
{
    // The search goes by SN and DATA, but a hit is judged by SN alone, since the key's zero date
    // is just a starting point. The two functions take key and record in opposite order.
    TRekBXML_WejscieWirtualne key;
    key.SN = sn;
    key.DATA = 0;
    return Robocze::IndeksSzukajPozFunkcja(
            Indeks, key,
            [](const TRekBXML_WejscieWirtualne &k, const TRekBXML_WejscieWirtualne &r) {
                return Porownaj(k, r);
            },
            [](const TRekBXML_WejscieWirtualne &r, const TRekBXML_WejscieWirtualne &k) {
                return r.SN == k.SN;
            });
}

void TOBXML_WejsciaWirtualne::SortujWgNazwy(std::vector<TRekBXML_WejscieWirtualne *> &list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const TRekBXML_WejscieWirtualne *a, const TRekBXML_WejscieWirtualne *b) {
                         // Compares the stored bytes of the names, not a language's alphabet;
                         // equal names keep their order. The caller's list alone is rearranged,
                         // not the table.
                         return bajtyPola(a->NAZWA, kNazwa) < bajtyPola(b->NAZWA, kNazwa);
                     });
}

void TOBXML_WejsciaWirtualne::UsunPojazdu(std::int32_t sn)
{
    // With -1 the program-wide records go too; the next UstawNazwySpecjalne creates them again
    // with default names.
    UsunJesli([sn](const TRekBXML_WejscieWirtualne &r) { return sn == -1 || r.SN == sn; });
}

int TOBXML_WejsciaWirtualne::WyslijNaSerwer(const std::vector<TRekBXML_WejscieWirtualne *> *lista)
{
    Eksport o;
    o.znacznikEksportu = true;
    return eksportuj(lista, o);
}

int TOBXML_WejsciaWirtualne::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    // SN 1 is let through without a vehicle check because the program-wide records carry it; other
    // records are taken just for known vehicles.
    o.przyjmij = [](const TRekBXML_WejscieWirtualne &r) {
        return r.SN == 1 || czyJestPojazdSN(r.SN);
    };
    const int status = importuj(sn, od, do_, o);
    // also after a failed request
    SprawdzRodzaje();
    UstawNazwySpecjalne();
    return status;
}

int TOBXML_WejsciaWirtualne::UsunNaSerwerze(const std::vector<TRekBXML_WejscieWirtualne *> &lista)
{
    return usunNaSerwerze(lista);
}
