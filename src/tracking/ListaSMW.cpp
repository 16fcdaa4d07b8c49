/*
 * Works out what a table of tracked vehicles shows, without drawing it: the order of the rows, the
 * tracked vehicle, the removal of rows and the texts, colours and pictures of each cell.
 * PrzebudujKolejnosc turns the vehicle list into a sorted list of ids, and the row methods go from
 * a row number through that id to the vehicle, so the order has to be rebuilt after the list
 * changes. Komorka picks the background, renews the note and lets zawartosc fill the cell by its
 * column number. Outside data comes through the replaceable functions of TUslugi, which the
 * constructor completes with defaults. Notes and distance bases are cached in the vehicle and
 * renewed by age while cells are painted.
 */
#include "tracking/ListaSMW.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/OglownyPomoce.h"
#include "core/PolishOrder.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVDane.h"
#include "platform/WaitLock.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/TabeleWspolne.h"
#include "tracking/LPal_StanPal.h"
#include "tracking/SledzenieMapaWew.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <set>

namespace velmo::sledzenie {

// The sort column and direction are static, so they are shared by every TListaSMWLogika, and
// constructing one calls Resetuj on them.
int TSortowanieSMW::Kolumna = 0;
bool TSortowanieSMW::Malejace = false;

namespace {

constexpr int kBitPokazany = 1 << 2; // of a communicator item's flag word: the row blinks
constexpr TColor kCzerwony = kolorRGB(255, 0, 0);
constexpr TColor kZolty = kolorRGB(255, 255, 0);
constexpr TColor kNiebieski = kolorRGB(0, 0, 255);
constexpr TColor kZielony = kolorRGB(0, 128, 0);
const QString kMala = QStringLiteral("Small Fonts");

QString bezKoncowychSpacji(const QByteArray &b)
{
    // Blanks and NULs go before decoding, so a field holding nothing but padding becomes an empty
    // string. Etykieta relies on that when it falls back from the registration to the name.
    QByteArray t = b;
    while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\0'))
        t.chop(1);
    return velmo::fromCp1250(t);
}

// Line breaks of a note turned into "; " (a CR gives the separator, an LF is dropped).
QString linieNaSrednik(const QString &t)
{
    QString w;
    w.reserve(t.size());
    for (QChar c : t) {
        if (c == u'\r')
            w += QStringLiteral("; ");
        else if (c != u'\n')
            w += c;
    }
    return w;
}

QString tekstB(const QByteArray &b)
{
    return QString::fromLatin1(b);
}

// Three significant digits: "12.4", "9.87", "102".
QString trzyCyfry(double v)
{
    // The 'g' format drops trailing zeros, so 12.0 reads "12", and a value of 1000 or more would
    // switch to exponent form.
    return QString::number(v, 'g', 3);
}

std::int64_t caleMinuty(TDateTime span)
{
    return Robocze::RoznicaMinut(span);
}

// The main voltage as the parameter box shows it: data item 56 where the state carries the data
// block. The older devices' byte of 0.1425 V steps ends at 18.1 V and a 24 V vehicle's cannot hold
// its voltage, so the voltage column reads the same value as the box, and both warn on what they
// show.
double napiecieGlowne(const TRekZdarzenieStare &s)
{
    return glowny::NapiecieGlowneZegara(s);
}

QString kluczKomunikacji(const TRekZdarzenieStare &s)
{
    // These words are only sort keys for column 2 and are not displayed. States 1 and 4 share a
    // key, so their vehicles mix and are then ordered by name; an unlisted state gives an empty
    // key.
    switch (s.Stan2()) {
    case 1:
    case 4: return QStringLiteral("Aktywność");
    case 2: return QStringLiteral("Czuwanie");
    case 3: return QStringLiteral("SMS");
    default: return {};
    }
}

int temperatura1(const TRekZdarzenieStare &s)
{
    return s.czytaj<std::int32_t>(TRekZdarzenieStare::kOffsetT1);
}
int temperatura2(const TRekZdarzenieStare &s)
{
    return s.czytaj<std::int32_t>(TRekZdarzenieStare::kOffsetTR2);
}

} // namespace

TListaSMWLogika::TListaSMWLogika(TSledzenieMapaWewLogika &dane, TUslugi uslugi)
    : m_dane(dane), m_uslugi(std::move(uslugi))
{
    // The parameter has already been moved from, so the defaults must be filled into the member.
    TUslugi &u = m_uslugi;
    if (!u.teraz)
        u.teraz = [] { return velmo::now(); };
    if (!u.notatka)
        u.notatka = NotatkaZTabeli;
    if (!u.stanPaliwa)
        u.stanPaliwa = [](std::int32_t sn, double licznik, TDateTime czas) {
            return OLPal_StanPal ? OLPal_StanPal->StanPaliwa(sn, licznik, czas) : -1.0;
        };
    if (!u.nazwaKierowcy)
        u.nazwaKierowcy = [](std::int32_t k) {
            return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(k) : QString();
        };
    if (!u.nazwaKierowcyPojazdu)
        u.nazwaKierowcyPojazdu = [](std::int32_t p, std::int32_t k) {
            return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(p, k) : QString();
        };
    // Without a source of driver times the result has no value, and kierowca then leaves both
    // driver columns empty. The missing movement times below show as "?" in columns 14 and 15.
    if (!u.stanKierowcy)
        u.stanKierowcy = [](std::int32_t) { return std::optional<TCzasyKierowcy>(); };
    if (!u.czasyRuchu)
        u.czasyRuchu = [](std::int32_t) { return std::optional<TCzasyRuchu>(); };
    if (!u.czasPoprawnejPozycji)
        u.czasPoprawnejPozycji = [](std::int32_t) { return TDateTime(0); };
    // a reading given by the caller is its own (tests, shots); the program's asks the server
    if (!u.dystanseGotowe && u.trzyWartosci)
        u.dystanseGotowe = [] { return true; };
    // This default has to come after the check above. Set earlier, it would look like a function
    // given by the caller, dystanseGotowe would always answer true and the server reading would
    // never be requested.
    if (!u.trzyWartosci)
        u.trzyWartosci = TrzyWartosciZCache;
    if (!u.dystanseGotowe)
        u.dystanseGotowe = [] { return TOdczytDystansow::instancja().Gotowe(); };
    if (!u.alarmyWejscWirtualnych)
        u.alarmyWejscWirtualnych = [](std::int32_t sn, std::uint32_t wejscia,
                                      std::vector<TRekKomunikatDoWyswietlenia> &lista) {
            if (OCacheDanychB)
                OCacheDanychB->AlarmyWejscWirtualnych(sn, wejscia, lista);
        };
    if (!u.przerwaSMS)
        u.przerwaSMS = [] { return 15; };
    if (!u.tekst)
        u.tekst = [](const QString &) { return QString(); };
    if (!u.szerokoscTekstu)
        u.szerokoscTekstu = [](const TTekstKomorki &t) {
            // Font metrics need a QGuiApplication. Without one a character counts as 6 pixels, so
            // "12.4V" measures 30, which keeps line breaking and message layout usable in a plain
            // core application.
            if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
                return int(t.tekst.size()) * 6;
            QFont f(t.czcionka);
            f.setPointSize(t.punkty);
            f.setBold(t.pogrubiona);
            return QFontMetrics(f).horizontalAdvance(t.tekst);
        };
    TSortowanieSMW::Resetuj();
}

int TListaSMWLogika::LiczbaWierszy() const
{
    // Row 0 is the header and vehicles start at row 1. An empty list still reports 2 rows, the
    // header and one blank row, for which PojazdWiersza returns null.
    return std::max<int>(2, int(m_kolejnosc.size()) + 1);
}

TRekPodgladuPojazdu *TListaSMWLogika::PojazdWiersza(int n) const
{
    // Rows count from 1 while m_kolejnosc counts from 0. The order keeps ids rather than pointers,
    // so an entry whose vehicle has gone is looked up afresh instead of dangling, and callers have
    // to check for null.
    if (n < 1 || n > int(m_kolejnosc.size()))
        return nullptr;
    return m_dane.Pojazd(m_kolejnosc[std::size_t(n - 1)]);
}

TRekPodgladuPojazdu *TListaSMWLogika::Sledzony() const
{
    return SledzonyId > 0 ? m_dane.Pojazd(SledzonyId) : nullptr;
}

QString TListaSMWLogika::Naglowek(int rodzaj, const std::function<QString(const QString &)> &tekst)
{
    static const char *const kStale[] = {nullptr, nullptr, nullptr, "Kierowca", "Notatki",
                                         "Komunikacja", "Paliwo", "Temp.", "Obroty", "GPS", "Nap.",
                                         "Obszar", "Korytarz", "Rejestracja", "Jazda", "Postój",
                                         "Nacisk na osie", "Kierowca 2", "Dystanse"};
    // The first three titles come from the caller's texts under the keys kol1 to kol3. Their table
    // entries are null and must not reach fromUtf8, so this branch has to stay ahead of the
    // lookup.
    if (rodzaj >= 0 && rodzaj <= 2)
        return tekst ? tekst(QStringLiteral("kol%1").arg(rodzaj + 1)) : QString();
    if (rodzaj < 0 || rodzaj > 18)
        return {};
    return QString::fromUtf8(kStale[rodzaj]);
}

void TListaSMWLogika::PrzebudujKolejnosc()
{
    struct Wiersz
    {
        std::int32_t id;
        QString nazwa, tekst;
        double liczba = 0;
    };
    // The keys are copied out before sorting, so names are decoded and drivers looked up once per
    // vehicle rather than in each comparison. One column is either numeric or textual for all
    // rows, which is why a single flag picks the comparison.
    const int rodzaj = TSortowanieSMW::Kolumna;
    bool liczbowy = false;
    std::vector<Wiersz> w;
    const auto &lista = m_dane.Pojazdy().lista();
    w.reserve(lista.size());
    for (const auto &p : lista) {
        Wiersz r{p->Id, bezKoncowychSpacji(p->Nazwa), {}};
        const TRekZdarzenieStare &s = p->Stan;
        switch (rodzaj) {
        case 1: r.tekst = p->Adres; break;
        case 2: r.tekst = kluczKomunikacji(s); break;
        case 3: r.tekst = m_uslugi.nazwaKierowcy(std::int32_t(PomoceEV::WartoscKanalu(s, 1))); break;
        case 4: r.tekst = p->Notatka; break;
        case 6: liczbowy = true; r.liczba = s.PaliwoBDZ(); break;
        case 7: liczbowy = true; r.liczba = temperatura1(s); break;
        case 8: liczbowy = true; r.liczba = s.OBR(); break;
        case 9: liczbowy = true; r.liczba = s.u8(TRekZdarzenieStare::kOffsetLST); break;
        case 10: liczbowy = true; r.liczba = napiecieGlowne(s); break;
        case 11: r.tekst = p->Obszary; break;
        case 12: r.tekst = p->Korytarze; break;
        case 13: r.tekst = p->RejestracjaSerwera; break;
        case 17: r.tekst = m_uslugi.nazwaKierowcy(p->Kierowca2); break;
        default: r.tekst = r.nazwa; break; // 0, 5, 14, 15, 16, 18 sort by the name
        }
        w.push_back(std::move(r));
    }
    const bool malejace = TSortowanieSMW::Malejace;
    // Equal keys are ordered by name, and the descending direction reverses that tie-break as
    // well. Rows equal in both keep their list order in either direction, because the comparison
    // stays strict and the sort is stable.
    std::stable_sort(w.begin(), w.end(), [&](const Wiersz &a, const Wiersz &b) {
        int c = liczbowy ? (a.liczba < b.liczba ? -1 : a.liczba > b.liczba ? 1 : 0)
                         : velmo::comparePolish(a.tekst, b.tekst);
        if (c == 0)
            c = velmo::comparePolish(a.nazwa, b.nazwa);
        return malejace ? c > 0 : c < 0;
    });
    m_kolejnosc.clear();
    for (const Wiersz &r : w)
        m_kolejnosc.push_back(r.id);
}

void TListaSMWLogika::NaglowekDwuklik(int rodzaj)
{
    // A second double click on the same column flips the direction; another column starts
    // ascending. For example, 1, 1, 4 gives column 1 ascending, column 1 descending, then column 4
    // ascending, if another column was set before.
    if (TSortowanieSMW::Kolumna == rodzaj) {
        TSortowanieSMW::Malejace = !TSortowanieSMW::Malejace;
    } else {
        TSortowanieSMW::Kolumna = rodzaj;
        TSortowanieSMW::Malejace = false;
    }
    PrzebudujKolejnosc();
}

bool TListaSMWLogika::SledzWiersz(int n)
{
    if (m_kolejnosc.empty() || n < 1 || n > int(m_kolejnosc.size()))
        return false;
    // The lock is waited for only a limited time, and a timeout leaves the tracked vehicle as it
    // was. The row is tested before the wait to refuse a bad number early, and again after it.
    WaitLockGuard lock(m_dane.Blokada(), kCzekanieWyboruMs);
    if (!lock)
        return false;
    // the id is read again after the wait: the list may have changed while events were handled
    if (n > int(m_kolejnosc.size()) || !m_dane.Pojazd(m_kolejnosc[std::size_t(n - 1)]))
        return false;
    SledzonyId = m_kolejnosc[std::size_t(n - 1)];
    m_dane.DoPrzerysowania = true;
    OdliczanieRysowania = 2;
    return true;
}

void TListaSMWLogika::UstawSledzonyPojazd(std::int32_t id)
{
    // A vehicle that is unknown or has no position does not replace the one tracked so far, but
    // the drawing countdown is restarted in every case.
    const TRekPodgladuPojazdu *p = m_dane.Pojazd(id);
    if (p && TSledzenieMapaWewLogika::MaPozycje(p->Stan))
        SledzonyId = id;
    OdliczanieRysowania = 2;
}

QString TListaSMWLogika::OpisIkony(int n, int x)
{
    if (x < 0)
        return {};
    // The icons are laid out by zawartosc from x = 2 in steps of 17, and the two places have to
    // keep the same step. For example, x = 40 gives 40 / 17 = 2, the third icon, which starts at 2
    // + 17 * 2 = 36.
    const int i = x / 17; // icon number i + 1
    if (i >= StanUrzadzenia::kLiczbaWpisow)
        return {};
    WaitLockGuard lock(m_dane.Blokada(), kCzekanieWyboruMs);
    if (!lock)
        return {};
    const TRekPodgladuPojazdu *p = PojazdWiersza(n);
    if (!p)
        return {};
    // the icons end at the first empty entry
    for (int j = 0; j <= i; ++j)
        if (StanUrzadzenia::PierwszePole(p->Wejscia, j) == 0)
            return {};
    return velmo::fromCp1250(StanUrzadzenia::Czytaj(p->Wejscia, i).Nazwa);
}

int TListaSMWLogika::TikSzukania(const QString &tekst)
{
    // The delay counts ticks and the search runs once, on the tick that brings it to 0. Set to 3,
    // it searches on the third call; after that the counter stays at 0 and further ticks do
    // nothing until it is set again.
    if (OpoznienieSzukania <= 0)
        return 0;
    if (--OpoznienieSzukania > 0)
        return 0;
    const QString szukany = tekst.toUpper();
    if (szukany.isEmpty())
        return 0;
    // Rows are tried in display order, so the topmost match wins, and the comparison uses the
    // label the user sees, registration or name. The row number is returned; 0 means that nothing
    // was found or no search ran.
    for (int n = 1; n <= int(m_kolejnosc.size()); ++n) {
        const TRekPodgladuPojazdu *p = PojazdWiersza(n);
        if (p && Etykieta(*p).toUpper().contains(szukany)) {
            SledzonyId = p->Id;
            m_dane.DoPrzerysowania = true;
            OdliczanieRysowania = 2;
            return n;
        }
    }
    return 0;
}

bool TListaSMWLogika::usunIdy(const std::vector<std::int32_t> &idy)
{
    // Zajety is raised before waiting for the lock, so that a cell asked for in the meantime comes
    // back from Komorka before it touches a vehicle. It is cleared on both outcomes, since left
    // set it would keep every cell blank.
    m_dane.Zajety = true;
    bool wykonano = false;
    {
        WaitLockGuard lock(m_dane.Blokada(), CzekanieUsuwaniaMs);
        if (lock) {
            const std::set<std::int32_t> usuwane(idy.begin(), idy.end());
            m_dane.UsunPojazdy(usuwane);
            // A removed vehicle cannot stay tracked, and -1 makes Sledzony return null. The order
            // is rebuilt under the same lock, because m_kolejnosc still names the removed ids
            // until then.
            if (usuwane.count(SledzonyId))
                SledzonyId = -1;
            PrzebudujKolejnosc();
            wykonano = true;
        }
    }
    m_dane.Zajety = false;
    m_dane.DoPrzerysowania = true;
    return wykonano;
}

bool TListaSMWLogika::Usun(const std::vector<int> &wiersze)
{
    // Row numbers are turned into ids first, because removal rebuilds the order and the numbers
    // would then point at other vehicles. Numbers outside the list, the header's 0 among them, are
    // skipped.
    std::vector<std::int32_t> idy;
    for (int n : wiersze)
        if (n >= 1 && n <= int(m_kolejnosc.size()))
            idy.push_back(m_kolejnosc[std::size_t(n - 1)]);
    return usunIdy(idy);
}

bool TListaSMWLogika::UsunWszystkie()
{
    std::vector<std::int32_t> idy;
    for (const auto &p : m_dane.Pojazdy().lista())
        idy.push_back(p->Id);
    return usunIdy(idy);
}

bool TListaSMWLogika::PozostawWidoczne(
        const std::function<bool(const TRekPodgladuPojazdu &, int &, int &)> &piksel, int szerokosc,
        int wysokosc)
{
    std::vector<std::int32_t> idy;
    for (const auto &p : m_dane.Pojazdy().lista()) {
        int x = 0, y = 0;
        const bool jest = piksel(*p, x, y);
        // A vehicle without a pixel position is removed too, and the edges count as outside: with
        // a width of 800 only x from 1 to 799 stays.
        if (!jest || !(x > 0 && x < szerokosc && y > 0 && y < wysokosc))
            idy.push_back(p->Id);
    }
    return usunIdy(idy);
}

QString TListaSMWLogika::Etykieta(const TRekPodgladuPojazdu &p) const
{
    if (Ustawienia.Rejestracja) {
        const QString r = bezKoncowychSpacji(p.Rejestracja);
        if (!r.isEmpty())
            return r;
    }
    return bezKoncowychSpacji(p.Nazwa);
}

bool TListaSMWLogika::OstrzezenieGPS(const TRekZdarzenieStare &s)
{
    // Only state 1 can raise the warning. In that state a value of 2 warns, while 3 warns only if
    // the position is not correct.
    return s.Stan2() == 1 && (s.u8(TRekZdarzenieStare::kOffsetLST) < 3 || !s.PozycjaPoprawna());
}

bool TListaSMWLogika::MaAlarm(const TRekPodgladuPojazdu &p)
{
    return std::any_of(p.Komunikaty.begin(), p.Komunikaty.end(),
                       [](const TRekKomunikatDoWyswietlenia &k) { return (k.AB & kBitPokazany) != 0; });
}

std::uint32_t TListaSMWLogika::SlowoNaciskow(const TRekZdarzenieStare &s)
{
    return s.czytaj<std::uint32_t>(TRekZdarzenieStare::kOffset168);
}

TKomorkaSMW TListaSMWLogika::Komorka(int n, int rodzaj, int pozycja, int w, int h, bool zaznaczony,
                                     bool ikonyWidoczne)
{
    TKomorkaSMW k;
    // While vehicles are being removed the cell is returned before rysuj is set and before any
    // vehicle is looked up.
    if (m_dane.Zajety)
        return k;
    TRekPodgladuPojazdu *p = PojazdWiersza(n);
    if (!p)
        return k;
    k.rysuj = true;
    // The background is decided in layers: selection or row parity first, then an alarm replaces
    // it during one phase of the blink, and the tracked vehicle scales whatever colour resulted. A
    // tracked row with an alarm therefore still blinks.
    TColor tlo = zaznaczony ? Robocze::SkalujKolor(kTloParzyste, 95)
                            : (n % 2 ? kTloNieparzyste : kTloParzyste);
    if (MaAlarm(*p) && FazaMigania)
        tlo = kTloAlarmu;
    if (p->Id == SledzonyId)
        tlo = Robocze::SkalujKolor(tlo, 90);
    k.tlo = tlo;
    const TDateTime teraz = m_uslugi.teraz();
    // The note is renewed before the content is built, since columns 0 and 4 read the copy kept in
    // the vehicle.
    OdswiezNotatke(*p, teraz, m_uslugi.notatka);
    zawartosc(*p, rodzaj, pozycja, w, h, ikonyWidoczne, k);
    // boxes that do not reach into the cell are not drawn
    std::erase_if(k.teksty, [w](const TTekstKomorki &t) { return t.x >= w || t.x + t.szerokosc <= 0; });
    return k;
}

void TListaSMWLogika::kierowca(const TRekPodgladuPojazdu &p, std::int32_t id, TKomorkaSMW &k)
{
    // Bit 0 of the inputs is the ignition; with it off, the driver's name and times turn red.
    const bool zaplon = (p.Stan.Wejscia() & 1) != 0;
    const TColor kolor = zaplon ? kKolorCzarny : kCzerwony;
    const std::optional<TCzasyKierowcy> stan = m_uslugi.stanKierowcy(id);
    if (!stan)
        return;
    k.teksty.push_back({1, 1, 200, 16, m_uslugi.nazwaKierowcyPojazdu(p.Id, id)});
    k.teksty.back().kolor = kolor;
    const std::int64_t czasy[4] = {stan->Jazda, stan->Praca, stan->Czas3, stan->Czas4};
    // Four pictures with their times stand side by side, 55 pixels apart, at x = 1, 56, 111 and
    // 166. The picture is placed even for a time of 0, and only the text beside it is left out.
    for (int i = 0; i < 4; ++i) {
        const int x = 1 + 55 * i;
        k.obrazki.push_back({x, 17, -1, i, false});
        if (czasy[i] > 0) {
            TTekstKomorki t{x + 16, 18, 39, 16, tekstB(Robocze::MinutyNaDHM(czasy[i]))};
            t.kolor = kolor;
            k.teksty.push_back(t);
        }
    }
    if (stan->Start > 0) {
        TTekstKomorki t{1, 35, 200, 16,
                        QStringLiteral("Start:") + velmo::toQDateTime(stan->Start).toString(QStringLiteral("hh:mm"))};
        t.kolor = kolor;
        k.teksty.push_back(t);
    }
}

std::vector<TTekstKomorki> TListaSMWLogika::PolaParametrow(const TRekPodgladuPojazdu &p, int x, int y,
                                                           int wysokosc) const
{
    std::vector<TTekstKomorki> pola;
    const TRekZdarzenieStare &s = p.Stan;
    for (std::uint8_t pole : p.PolaInfo) {
        QString opis, krotki, jednostka;
        int szer = 0;
        glowny::OpisZegara(pole, opis, krotki, jednostka, szer);
        QString t = glowny::WartoscZegara(pole, s, p.SN) + jednostka + QStringLiteral(" ");
        // Movement times are fetched only for fields 9 and 10, which replace the text built above;
        // without data they keep just their "P:" or "J:" prefix. Field 7 only gains a prefix.
        const std::optional<TCzasyRuchu> ruch = (pole == 9 || pole == 10) ? m_uslugi.czasyRuchu(p.Id)
                                                                           : std::nullopt;
        if (pole == 7)
            t = QStringLiteral("G:") + t;
        else if (pole == 9)
            t = QStringLiteral("P:") + (ruch ? tekstB(Robocze::CzasNaTekstHM(ruch->BiezacyPostoj)) : QString());
        else if (pole == 10)
            t = QStringLiteral("J:") + (ruch ? tekstB(Robocze::CzasNaTekstHM(ruch->SumaJazdy)) : QString());
        TTekstKomorki b{x, y, szer, wysokosc, t};
        if ((pole == 6 && napiecieGlowne(s) < 11.5) || (pole == 7 && OstrzezenieGPS(s))) {
            b.kolor = kZolty;
            b.tlo = kCzerwony;
        }
        pola.push_back(std::move(b));
        // Each field starts where the previous one ends, using the width given by OpisZegara.
        // Widths of 40 and 50 from x = 1 put the third field at 91.
        x += szer;
    }
    return pola;
}

void TListaSMWLogika::zawartosc(TRekPodgladuPojazdu &p, int rodzaj, int pozycja, int w, int,
                                bool ikony, TKomorkaSMW &k)
{
    const TRekZdarzenieStare &s = p.Stan;
    const bool stan = MaStan(p);
    const bool gps = OstrzezenieGPS(s);
    const TDateTime teraz = m_uslugi.teraz();
    // The returned reference points into k.teksty and holds only until the next text is added, as
    // the vector may then move its elements. Finish styling one text before creating another.
    auto tekst = [&](int x, int y, int szer, const QString &t) -> TTekstKomorki & {
        k.teksty.push_back({x, y, szer, 16, t});
        return k.teksty.back();
    };
    auto ostrzezenie = [](TTekstKomorki &t) {
        t.kolor = kZolty;
        t.tlo = kCzerwony;
    };

    if (pozycja == 0 && ikony) {
        k.pasekIkon = true;
        // An entry takes 36 bytes and a leading 32-bit zero ends the strip, the same stop that
        // OpisIkony applies. The last member of the picture is set only for an entry with a
        // nonzero byte 33 while the blink phase is off.
        for (int i = 0; i < 16; ++i) {
            const std::uint8_t *e = p.Wejscia.data() + 36 * std::size_t(i);
            if (velmo::le::czytaj<std::int32_t>(e) == 0)
                break;
            const bool miga = e[33] != 0;
            k.obrazki.push_back({2 + 17 * i, 19, e[0], velmo::le::czytaj<std::int32_t>(e + 8),
                                 miga && !FazaMigania});
        }
    }

    switch (rodzaj) {
    case 0:
        tekst(1, 1, w - 1, Etykieta(p));
        // The note goes under the label only while there is no separate notes column, so it is not
        // shown twice.
        if (!Ustawienia.KolumnaNotatek && !p.Notatka.isEmpty()) {
            TTekstKomorki &t = tekst(1, 39, w - 1, linieNaSrednik(p.Notatka));
            t.czcionka = kMala;
            t.punkty = 6;
        }
        break;
    case 1: {
        if (!stan)
            break;
        for (TTekstKomorki &b : PolaParametrow(p, 1, 1, 17))
            k.teksty.push_back(std::move(b));
        int y = 17;
        if (Ustawienia.LicznikKm) {
            tekst(1, 19, w - 1, QString::number(s.LL()) + QStringLiteral("km"));
            y += 16;
        }
        int xa = 1;
        if (Ustawienia.CzasPoprPoz) {
            TDateTime t = m_uslugi.czasPoprawnejPozycji(p.Id);
            // A correct-position time within 3 minutes of the state's time counts as that time, so
            // small differences do not show as an older position. A time that remains 0 is unknown
            // and gives the red "[24h+]".
            if (std::abs(caleMinuty(t - p.CzasStanu)) <= 3)
                t = p.CzasStanu;
            if (t > 0) {
                tekst(1, y, 43, QStringLiteral("[") + tekstB(Robocze::CzasTrwaniaKrotki(teraz - t)) + QStringLiteral("]"));
            } else {
                tekst(1, y, 43, QStringLiteral("[24h+]")).kolor = kCzerwony;
            }
            xa = 45;
        }
        tekst(xa, y, w - xa, p.Adres);
        break;
    }
    case 2: {
        if (!stan)
            break;
        if (std::floor(teraz) - std::floor(p.CzasStanu) < 366)
            tekst(1, 1, 40, tekstB(Robocze::CzasTrwaniaKrotki(teraz - p.CzasStanu)));
        const int przerwa = m_uslugi.przerwaSMS();
        QString tryb;
        TColor kolor = kNiebieski;
        // A state older than the SMS interval shows "SMS" whatever its own mode says. With the
        // default of 15, an age of 16 minutes does so and 15 does not; an interval of 0 switches
        // the rule off.
        if (przerwa > 0 && przerwa < caleMinuty(teraz - p.CzasStanu)) {
            tryb = QStringLiteral("SMS");
        } else {
            switch (s.Stan2()) {
            case 1: tryb = m_uslugi.tekst(QStringLiteral("StanAktywny")); kolor = kZielony; break;
            case 4: tryb = m_uslugi.tekst(QStringLiteral("StanAktywny")); break;
            case 2: tryb = m_uslugi.tekst(QStringLiteral("StanCzuwania")); break;
            case 3: tryb = QStringLiteral("SMS"); break;
            default: break;
            }
        }
        if (!tryb.isEmpty()) {
            TTekstKomorki &t = tekst(1, 19, 40, tryb);
            t.czcionka = kMala;
            t.punkty = 6;
            t.kolor = kolor;
        }
        // The cast limits the value to its low 16 bits, so a reading of -1 would print as 65535.
        TTekstKomorki &op = tekst(1, 26, 40, QString::number(std::uint16_t(s.OP())));
        op.czcionka = kMala;
        op.punkty = 6;
        break;
    }
    case 3: kierowca(p, std::int32_t(PomoceEV::WartoscKanalu(s, 1)), k); break;
    case 17: kierowca(p, p.Kierowca2, k); break;
    case 4: {
        const QString t = linieNaSrednik(p.Notatka);
        QString linia;
        int y = 1;
        for (QChar c : t) {
            // The width is tested before the next character is added, so lines break between any
            // two characters, not at words. Lines start at y = 1, 17, 33 and 49; the next step
            // gives 65, which ends the loop and drops the rest of the note.
            if (m_uslugi.szerokoscTekstu(TTekstKomorki{1, y, w - 1, 16, linia}) > w - 5) {
                tekst(1, y, w - 1, linia);
                linia.clear();
                y += 16;
                if (y > 49)
                    break;
            }
            linia += c;
        }
        if (y <= 49 && !linia.isEmpty())
            tekst(1, y, w - 1, linia);
        break;
    }
    case 5: {
        if (p.KomunikatyZmienione) {
            // The flag is cleared before the alarms are renewed, so the renewal runs once per
            // change and not at every repaint of this column.
            p.KomunikatyZmienione = false;
            m_uslugi.alarmyWejscWirtualnych(p.SN, std::uint32_t(s.Wejscia()), p.Komunikaty);
        }
        int y = 1;
        for (const TRekKomunikatDoWyswietlenia &km : p.Komunikaty) {
            const QString nazwa = velmo::fromCp1250(km.Nazwa);
            // Name, age and text follow each other with a 6 pixel gap, each start measured from
            // the text before it. An age of 725 minutes reads "12h", below 600 it is shown in
            // full, and above 1439 it reads ">24h".
            const int x1 = 1 + m_uslugi.szerokoscTekstu(tekst(1, y, w - 1, nazwa)) + 6;
            const std::int64_t min = caleMinuty(teraz - km.Komunikat.CZ);
            const QString wiek = min > 1439 ? QStringLiteral(">24h")
                                 : min < 600 ? tekstB(Robocze::MinutyNaDHM(min))
                                             : QString::number(min / 60) + QStringLiteral("h");
            const int x2 = x1 + m_uslugi.szerokoscTekstu(tekst(x1, y, w - x1, wiek)) + 6;
            const QString tr = velmo::fromCp1250(km.Komunikat.TR);
            TTekstKomorki &t = tekst(x2, y, w - x2, (km.AB & 2) ? tr.toUpper() : tr.toLower());
            t.pogrubiona = (km.AB & 1) != 0;
            t.kolor = km.KolorTekstu;
            t.tlo = km.Kolor;
            y += 14;
        }
        break;
    }
    case 6: {
        double paliwo = m_uslugi.stanPaliwa(p.SN, s.LPL(), teraz);
        // A negative estimate means unknown, which is also the answer while the invoices are still
        // loading, and the state's own fuel value is used instead. An estimate of 0 is a known
        // value: it does not fall back, and the cell stays empty.
        if (paliwo < 0)
            paliwo = s.PaliwoBDZ();
        if (paliwo > 0)
            tekst(1, 1, w - 1, QString::number(std::llround(paliwo)) + QStringLiteral("L"));
        break;
    }
    case 7: {
        const int t1 = temperatura1(s), t2 = temperatura2(s);
        // A raw value of 255 stands for no reading and leaves its line blank, so it is tested
        // before the sign conversion.
        if (t1 != 255)
            tekst(1, 1, w - 1, QString::number(PomoceEV::WartoscZeZnakiem(t1, p.SN)) + QStringLiteral("stC"));
        if (t2 != 255)
            tekst(1, 17, w - 1, QString::number(PomoceEV::WartoscZeZnakiem(t2, p.SN)) + QStringLiteral("stC"));
        break;
    }
    case 8:
        if ((s.Wejscia() & 1) && s.OBR() > 0)
            tekst(1, 1, w - 1, QString::number(s.OBR()));
        break;
    case 9: {
        TTekstKomorki &t = tekst(1, 1, w - 1, QString::number(s.u8(TRekZdarzenieStare::kOffsetLST)));
        if (gps)
            ostrzezenie(t);
        break;
    }
    case 10: {
        const double vm = napiecieGlowne(s);
        const double vr = Robocze::NapiecieRezerwowe(s.NapiecieVM(), s.NapiecieVR(), s.WersjaUrz());
        TTekstKomorki &a = tekst(1, 1, w - 1, trzyCyfry(vm) + QStringLiteral("V"));
        // The second text is built as a local value and added at the end, because adding it now
        // could move the vector and invalidate the reference to the first. Both lines take the
        // warning from the main voltage alone.
        TTekstKomorki b{1, 17, w - 1, 16, trzyCyfry(vr) + QStringLiteral("V")};
        if (vm < 11.5) {
            ostrzezenie(a);
            ostrzezenie(b);
        }
        k.teksty.push_back(b);
        break;
    }
    case 11: tekst(1, 1, w - 1, p.Obszary); break;
    case 12: tekst(1, 1, w - 1, p.Korytarze); break;
    case 13: tekst(1, 1, w - 1, p.RejestracjaSerwera); break;
    case 14:
    case 15: {
        const std::optional<TCzasyRuchu> r = m_uslugi.czasyRuchu(p.Id);
        auto hm = [&](std::int64_t v, bool postoj) -> QString {
            // "?" means that no times are known, which differs from a known time of 0, shown as
            // "0" for driving and "-" for standing.
            if (!r)
                return QStringLiteral("?");
            if (v == 0)
                return postoj ? QStringLiteral("-") : QStringLiteral("0");
            return tekstB(Robocze::CzasNaTekstHM(v));
        };
        if (rodzaj == 14) {
            tekst(1, 1, w - 1, QStringLiteral("Sum:") + hm(r ? r->SumaJazdy : 0, false));
            tekst(1, 17, w - 1, QStringLiteral("Akt:") + hm(r ? r->BiezacaJazda : 0, false));
        } else {
            tekst(1, 1, w - 1, QStringLiteral("Sum:") + hm(r ? r->SumaPostoju : 0, true));
            tekst(1, 16, w - 1, QStringLiteral("Akt:") + hm(r ? r->BiezacyPostoj : 0, true));
        }
        break;
    }
    case 16: {
        if (!p.KST6Bit11)
            break;
        const std::uint32_t slowo = SlowoNaciskow(s);
        QString t;
        // Each byte of the word is one value in steps of 100 kg, lowest byte first: a byte of 80
        // prints "8000kg".
        for (int i = 0; i < 4; ++i)
            t += QString::number(((slowo >> (8 * i)) & 0xFF) * 100) + (i < 3 ? QStringLiteral("kg /") : QStringLiteral("kg"));
        tekst(1, 1, w - 1, t);
        break;
    }
    case 18: {
        OdswiezBazyDystansu(p, teraz, m_uslugi.dystanseGotowe, m_uslugi.trzyWartosci);
        static const char *const kEtykiety[] = {"M:", "T:", "D:"};
        for (int i = 0; i < 3; ++i) {
            const std::int32_t baza = p.BazyDystansu[std::size_t(i)];
            // A base of 0 means none, and a line appears only once the counter has passed its
            // base. With a base of 150000 and a counter of 150200 it reads "200km".
            if (baza > 0 && s.LL() - baza > 0) {
                tekst(1, 1 + 16 * i, 12, QString::fromLatin1(kEtykiety[i]));
                tekst(13, 1 + 16 * i, w - 13, QString::number(s.LL() - baza) + QStringLiteral("km"));
            }
        }
        break;
    }
    default: break;
    }
}

void OdswiezNotatke(TRekPodgladuPojazdu &p, TDateTime teraz,
                    const std::function<QString(std::int32_t sn)> &notatka)
{
    // A time of 0 means the note was never read. The time is stored even when the note comes back
    // empty, so a vehicle without one is not looked up again for each painted cell.
    if (!notatka || (p.CzasNotatki != 0 && caleMinuty(teraz - p.CzasNotatki) <= 1))
        return;
    p.Notatka = notatka(p.SN);
    p.CzasNotatki = teraz;
}

void OdswiezBazyDystansu(TRekPodgladuPojazdu &p, TDateTime teraz,
                         const std::function<bool()> &gotowe, const TTrzyWartosci &trzyWartosci)
{
    if (!trzyWartosci || (p.CzasBazDystansu != 0 && caleMinuty(teraz - p.CzasBazDystansu) <= 65))
        return;
    // Returning here leaves the time unchanged, so the next paint asks again and the old bases
    // stay in use meanwhile. A failed lookup further down is different: it stores zeros with the
    // time, and they hold for 65 minutes.
    if (gotowe && !gotowe())
        return;
    std::int32_t m = 0, t = 0, d = 0;
    if (!trzyWartosci(p.Id, m, t, d))
        m = t = d = 0;
    p.BazyDystansu = {m, t, d};
    p.CzasBazDystansu = teraz;
}

QString NotatkaZTabeli(std::int32_t sn)
{
    const auto tabela = glowny::TabelaNotekPojazdow;
    const TRekBXML_NotkaPoj *n = tabela ? tabela->NotkaPojazduZIndeksu(sn) : nullptr;
    return n ? n->S_TR : QString();
}

bool TrzyWartosciZCache(std::int32_t pojazd, std::int32_t &m, std::int32_t &t, std::int32_t &d)
{
    return OCacheDanychB && OCacheDanychB->PojazdTrzyWartosci(pojazd, m, t, d);
}

TOdczytDystansow &TOdczytDystansow::instancja()
{
    // The object is created by the first call and belongs to that call's thread, where the queued
    // reading will then run.
    static TOdczytDystansow o;
    return o;
}

bool TOdczytDystansow::Gotowe()
{
    const TDateTime teraz = Teraz ? Teraz() : velmo::now();
    // Times are in days, so multiplying by 1440 gives minutes; a reading serves for 60 of them.
    if (m_czas > 0 && (teraz - m_czas) * 1440.0 < 60)
        return true;
    // The reading is queued rather than made here, because the question comes while a cell is
    // being painted. The flag keeps the other cells asking in the meantime from queuing more
    // readings.
    if (!m_zlecony) {
        m_zlecony = true;
        QMetaObject::invokeMethod(
                this,
                [this] {
                    try {
                        if (Odczyt)
                            Odczyt();
                        else
                            velmo::zrodloPojazdow()->OdswiezDaneDodatkowe(60);
                    } catch (const std::exception &e) {
                        TraceBledySledzenia(QStringLiteral("a31: ") + QString::fromUtf8(e.what()));
                    }
                    // The time is set after a failed reading as well, so an unreachable server is
                    // tried again only after 60 minutes and not at every paint. Wczytane is
                    // emitted in both cases.
                    m_czas = Teraz ? Teraz() : velmo::now();
                    m_zlecony = false;
                    Q_EMIT Wczytane();
                },
                Qt::QueuedConnection);
    }
    return false;
}

} // namespace velmo::sledzenie
