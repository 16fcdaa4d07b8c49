/*
 * Builds the list of details behind a clicked parameter or input line. KlikParametru and
 * KlikWejscia translate the clicked number into one of the list builders, which pick rows by
 * period and kind, turn them into items and put them in m_lista in place of the earlier ones.
 * Durations, invoices and the removal of switch-offs are then applied to m_lista, in that order of
 * dependence. Builders finish with zakoncz, which refreshes the counters taken from the list.
 * Rodzaj remembers the class listed, so that ListaZdarzen can skip a repeated request.
 * WierszSzczegolu finally gives an item's display texts.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoSzczegoly.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeUrzadzenia.h"

#include <QLocale>

#include <cmath>

namespace Qarn_ROgRol_Szczegoly {

namespace {

using W = TRekWierszSzczegolow;
namespace K = RodzajWiersza;

QString szczTekst(const QByteArray &cp1250)
{
    return velmo::fromCp1250(cp1250);
}

// Both ends belong to the period, so a row exactly at Od or Do is kept.
bool szczWOkresie(const W &w, const TKontekstSzczegolow &k)
{
    return w.Czas >= k.Od && w.Czas <= k.Do;
}

bool szczWejscie(const W &w)
{
    return w.Rodzaj == K::WejscieAktywne || w.Rodzaj == K::WejscieNieaktywne;
}

const std::vector<W *> &szczWiersze(const TKontekstSzczegolow &k)
{
    // Static, because a reference is returned: a context without rows gets an empty list that
    // outlives the call.
    static const std::vector<W *> kBrak;
    return k.Wiersze ? *k.Wiersze : kBrak;
}

// A detail of a row: its time, location and position, the list's default colours.
TRekSzczegolPods szczZWiersza(const W &w, std::int32_t klasa, QString opis)
{
    TRekSzczegolPods p;
    p.Czas = w.Czas;
    p.Rodzaj = klasa;
    p.RodzajWiersza = w.Rodzaj;
    p.UstawLokalizacje(w.Lokalizacja);
    p.UstawOpis(std::move(opis));
    p.KolorNapisu = 0;
    p.KolorTla = 0;
    p.Dlugosc = w.Dlugosc;
    p.Szerokosc = w.Szerokosc;
    p.Przytnij();
    return p;
}

} // namespace

bool WOkresieZaawansowanym(const TRekWierszSzczegolow &w, const QString &okres)
{
    if (okres.isEmpty())
        return true;
    // A row without an advanced period compares as empty text, and since the wanted name is not
    // empty here, such a row is rejected.
    return (w.WierszOkresu ? QStringView(w.WierszOkresu->NazwaOkresu()) : QStringView()) == okres;
}

// Positions count from 1; 0, negative numbers and those past the end give null. The pointer goes
// into the list's own storage, so it must not be kept across a rebuild.
const TRekSzczegolPods *TSzczegolyPods::Pozycja(int a) const
{
    const auto &p = m_lista.Pozycje();
    return a >= 1 && a <= int(p.size()) ? &p[size_t(a - 1)] : nullptr;
}

void TSzczegolyPods::Zresetuj()
{
    m_lista.Wyczysc();
    m_wybrane.clear();
    // With Rodzaj at 0 the next ListaZdarzen builds its list, even for the class that was shown
    // before the reset.
    Rodzaj = 0;
    Kod = 0;
    zakoncz();
}

// Must come after the last change to the list, since it derives its values from the count. The
// number of nodes is at least 1: 0 and 1 items both give 1, 5 give 5. SaSzczegoly is what tells an
// empty list from a single item.
void TSzczegolyPods::zakoncz()
{
    const int n = Liczba();
    LiczbaWezlow = n < 2 ? 1 : n;
    SaSzczegoly = n > 0;
}

// Replaces the items only; the caller still has to run zakoncz once its other changes are made.
void TSzczegolyPods::ustaw(std::vector<TRekSzczegolPods> pozycje)
{
    m_lista.UstawPozycje(std::move(pozycje));
}

// The result may point at m_wybrane, which the next call clears and refills, so use one context
// before asking for another. Rows are filtered only when asked for and when an advanced period is
// named; otherwise the context's own list is passed on.
EV_ROgol_ListaPodsumowania::TKontekstListy
TSzczegolyPods::kontekstListy(const TKontekstSzczegolow &k, bool okres)
{
    EV_ROgol_ListaPodsumowania::TKontekstListy kl;
    m_wybrane.clear();
    if (okres && !k.Okres.isEmpty()) {
        for (W *w : szczWiersze(k))
            if (WOkresieZaawansowanym(*w, k.Okres))
                m_wybrane.push_back(w);
        kl.Wiersze = &m_wybrane;
    } else {
        kl.Wiersze = k.Wiersze;
    }
    kl.WszystkieWiersze = k.WszystkieWiersze;
    kl.Od = k.Od;
    kl.Do = k.Do;
    kl.Temperatury[0] = k.Temperatura1;
    kl.Temperatury[1] = k.Temperatura2;
    kl.Progi = k.Progi;
    kl.Zdarzenia = k.Zdarzenia;
    kl.Teraz = k.Teraz;
    return kl;
}

// Gives the class a row has within the requested kind, or 0 when it does not belong. Two kinds
// come in pairs: asking for 1 or 2 yields both the on and off rows of input 1, and asking for 14
// or 15 yields both refuellings and losses. The class returned can thus differ from the one asked
// for.
std::int32_t TSzczegolyPods::KlasaWiersza(const W &w, std::int32_t rodzaj, QString &opis)
{
    opis.clear();
    if (rodzaj == 1 || rodzaj == 2) {
        if (szczWejscie(w) && w.NumerWejscia == 1)
            return w.Rodzaj == K::WejscieAktywne ? 1 : 2;
        return 0;
    }
    // Input 1 takes up classes 1 and 2, so the others are shifted by one: class 5 stands for input
    // 4, class 13 for input 12. On and off share a class here and are told apart later by the
    // shading.
    if (rodzaj >= 3 && rodzaj <= 13)
        return szczWejscie(w) && w.NumerWejscia == rodzaj - 1 ? rodzaj : 0;
    switch (rodzaj) {
    case 14:
    case 15:
        if (w.Rodzaj == K::Tankowanie) {
            opis = u'+' + szczTekst(Robocze::LiczbaTekst1(std::fabs(w.ZmianaPaliwa)))
                   + QStringLiteral(" L");
            return 14;
        }
        if (w.Rodzaj == K::Ubytek) {
            opis = u'-' + szczTekst(Robocze::LiczbaTekst1(std::fabs(w.ZmianaPaliwa)))
                   + QStringLiteral(" L");
            return 15;
        }
        return 0;
    case 16:
        if (w.Rodzaj != K::Granica)
            return 0;
        opis = w.Kraj == 1 ? QStringLiteral("Wjazd") : QStringLiteral("Wyjazd");
        return 16;
    case 17:
        if (w.Rodzaj != K::Predkosc)
            return 0;
        opis = QString::number(w.Predkosc) + QStringLiteral(" km/h");
        return 17;
    case 18:
        if (w.Rodzaj != K::Obroty)
            return 0;
        opis = QString::number(w.Obroty) + QStringLiteral(" rpm");
        return 18;
    case 19:
        return w.Rodzaj == K::ZanikZasilania ? 19 : 0;
    case 20:
        if (w.Rodzaj != K::SkokLicznika)
            return 0;
        opis = QString::number(w.SkokLicznika / 1000) + QStringLiteral(" km");
        return 20;
    case 21:
        if (w.Rodzaj != K::SkokLicznikaPaliwa)
            return 0;
        opis = QString::number(w.SkokLicznikaPaliwa / 10) + QStringLiteral(" L");
        return 21;
    case 23: {
        if (w.Rodzaj != K::TemperaturaMax && w.Rodzaj != K::TemperaturaMin)
            return 0;
        // Any sensor number other than 2 is shown as sensor 1, in both the label and the value.
        const bool drugi = w.NumerCzujnika == 2;
        opis = QString::fromLatin1(w.Rodzaj == K::TemperaturaMax ? "Max Temp" : "Min Temp")
               + (drugi ? QStringLiteral("2: ") : QStringLiteral("1: "))
               + QString::number(drugi ? w.Temperatura2 : w.Temperatura1);
        return 23;
    }
    case 27:
        if (w.Rodzaj != K::AlarmLicznika)
            return 0;
        opis = u'(' + szczTekst(Robocze::DystansTekstKm(w.DystansNaMagnesie))
               + QStringLiteral(")  ") + szczTekst(Robocze::MinutyNaDHM(w.CzasNaMagnesie));
        return 27;
    // Class 22 never comes from a row, as DodajFaktury adds it; 24, 25 and 26 only mark lists
    // built by other methods.
    default:
        return 0;
    }
}

// Does nothing and returns false for kind 0, or for the kind already held in Rodzaj unless wymus
// is set. After a change of period or rows, the same kind therefore needs wymus or a reset to be
// built again.
bool TSzczegolyPods::ListaZdarzen(std::int32_t rodzaj, bool wymus, const TKontekstSzczegolow &k)
{
    if (rodzaj == 0 || (rodzaj == Rodzaj && !wymus))
        return false;
    Rodzaj = rodzaj;
    std::vector<TRekSzczegolPods> pozycje;
    for (const W *w : szczWiersze(k)) {
        if (!szczWOkresie(*w, k) || !WOkresieZaawansowanym(*w, k.Okres))
            continue;
        QString opis;
        const std::int32_t klasa = KlasaWiersza(*w, rodzaj, opis);
        if (klasa <= 0)
            continue;
        TRekSzczegolPods p = szczZWiersza(*w, klasa, std::move(opis));
        if (klasa == 14) {
            // Rounded to a whole number for the comparison with invoices, with halves going to the
            // even side (44.5 gives 44). The description keeps its own figure from LiczbaTekst1.
            p.Ilosc = velmo::roundHalfEvenToInt(std::fabs(w->ZmianaPaliwa));
            p.KolorTla = kTloSzczegolu;
        } else if (klasa == 27) {
            // For this class the quantity field holds minutes instead of litres.
            p.Ilosc = w->CzasNaMagnesie;
        } else if (klasa == 2) {
            p.Cieniowanie = 1;
        } else if (klasa >= 3 && klasa <= 13) {
            p.Cieniowanie = w->Rodzaj == K::WejscieNieaktywne ? 1 : 0;
        } else if (klasa == 16) {
            p.Cieniowanie = w->Kraj != 1 ? 1 : 0;
        } else if (klasa == 23) {
            p.Cieniowanie = 255;
            // The row's own colours replace the zero defaults set by szczZWiersza.
            p.KolorNapisu = w->KolorNapisu;
            p.KolorTla = w->KolorTla;
        }
        pozycje.push_back(std::move(p));
    }
    // The items have to be in m_lista first, because the steps that follow work on that list and
    // not on the local one.
    ustaw(std::move(pozycje));
    // classes 1..13 and 16: the time to the next detail of the list
    m_lista.DopiszCzasyTrwania();
    // Only a request for 14 brings in invoices; 15 lists the same rows without them. They must be
    // added before the comparison, which looks for them in m_lista.
    if (rodzaj == 14 && k.Faktury) {
        DodajFaktury(*k.Faktury);
        PorownajZFakturami(k.KSY11);
    }
    // Must follow the durations. With on at 8:00, off at 9:00 and on at 12:00, the first item gets
    // 1 hour; if the off were removed beforehand, it would get 4.
    if (k.BrakOFFWe && rodzaj >= 1 && rodzaj <= 13)
        m_lista.UsunWylaczeniaWejsc();
    zakoncz();
    return true;
}

// Adds to the current list instead of replacing it, so a second call would add the invoices again.
// Every invoice handed over goes in, with no check against the period.
void TSzczegolyPods::DodajFaktury(const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> &faktury)
{
    for (const EV_ROgol_Przedzial::TFakturaPaliwa &f : faktury) {
        TRekSzczegolPods p;
        p.Czas = f.Data;
        p.Rodzaj = 22;
        p.RodzajWiersza = 0;
        p.UstawLokalizacje(f.Miejsce);
        p.UstawOpis(QString::number(f.Litry(), 'g', QLocale::FloatingPointShortest)
                    + QStringLiteral(" L"));
        p.Przytnij();
        p.Ilosc = f.I_L;
        p.KolorNapisu = 0;
        p.KolorTla = kTloFaktury;
        // after the details of equal time
        m_lista.WstawWgCzasu(std::move(p));
    }
}

// Marks refuellings whose quantity differs from the nearest invoice's by more than the tolerance.
// Refuellings with no invoice inside the window stay as they are.
void TSzczegolyPods::PorownajZFakturami(std::int32_t ksy11)
{
    const auto [tolerancja, okno] = EV_ROgol_ListaPodsumowania::TolerancjaFaktur(ksy11);
    // Works on a copy while NajblizszaFaktura searches m_lista. Only descriptions change, so an
    // index means the same item in both.
    std::vector<TRekSzczegolPods> pozycje = m_lista.Pozycje();
    bool zmiana = false;
    for (int i = 0; i < int(pozycje.size()); ++i) {
        if (pozycje[size_t(i)].Rodzaj != 14)
            continue;
        // the nearer invoice directly before or after it, the one before on a tie
        const int f = m_lista.NajblizszaFaktura(i, okno);
        if (f < 0)
            continue;
        // Invoice minus refuelling, so the sign shown is reversed: with 100 invoiced, 90 refuelled
        // and a tolerance of 5, d is 10 and the text gains " (-10L)". A difference equal to the
        // tolerance is not marked.
        const std::int64_t d = std::int64_t(pozycje[size_t(f)].Ilosc) - pozycje[size_t(i)].Ilosc;
        QString znak;
        if (d > tolerancja)
            znak = QStringLiteral(" (-") + QString::number(d) + QStringLiteral("L)");
        else if (d < -tolerancja)
            znak = QStringLiteral(" (+") + QString::number(-d) + QStringLiteral("L)");
        else
            continue;
        QString &opis = pozycje[size_t(i)].ZmienOpis();
        opis += znak;
        // The addition counts towards the length limit, so a long description can lose part of it.
        opis.truncate(qsizetype(EV_ROgol_ListaPodsumowania::kDlugoscOpisu));
        zmiana = true;
    }
    if (zmiana)
        ustaw(std::move(pozycje));
}

// Searches WszystkieWiersze, not the Wiersze list used by ListaZdarzen, and replaces the list with
// one item. With no speed row in the period it returns false and leaves the list alone.
bool TSzczegolyPods::LiniaMaksPredkosci(const TKontekstSzczegolow &k)
{
    if (!k.WszystkieWiersze)
        return false;
    const W *max = nullptr;
    for (const auto &w : *k.WszystkieWiersze) {
        if (w->Rodzaj != K::Predkosc || !szczWOkresie(*w, k) || !WOkresieZaawansowanym(*w, k.Okres))
            continue;
        // Strictly greater, so of several equal maxima the first one found is kept.
        if (!max || w->Predkosc > max->Predkosc)
            max = w.get();
    }
    if (!max)
        return false;
    TRekSzczegolPods p = szczZWiersza(
            *max, 0, QStringLiteral("Prędkość max: ") + QString::number(max->Predkosc)
                             + QStringLiteral(" km/h"));
    p.RodzajWiersza = 0;
    p.KolorTla = kTloSzczegolu;
    std::vector<TRekSzczegolPods> v;
    v.push_back(std::move(p));
    ustaw(std::move(v));
    zakoncz();
    return true;
}

bool TSzczegolyPods::LiniaMaksObrotow(const TKontekstSzczegolow &k)
{
    if (!k.WszystkieWiersze)
        return false;
    // the interval maximum gives the time and the value, the momentary one the place; each
    // starts at the period's first row with 0 and is replaced only by a greater value
    const W *czas = nullptr, *miejsce = nullptr;
    std::int32_t maxOkresu = 0, maxChwili = 0;
    for (const auto &w : *k.WszystkieWiersze) {
        if (!szczWOkresie(*w, k) || !WOkresieZaawansowanym(*w, k.Okres))
            continue;
        if (!czas) {
            // Both start at the first row in the period, whatever its kind, so a period with no
            // revolutions still gives a line, reading "RPM max: 0".
            czas = miejsce = w.get();
        }
        if (w->ObrotyMax() > maxOkresu) {
            maxOkresu = w->ObrotyMax();
            czas = w.get();
        }
        if (w->Obroty > maxChwili) {
            maxChwili = w->Obroty;
            miejsce = w.get();
        }
    }
    if (!czas)
        return false;
    TRekSzczegolPods p = szczZWiersza(*miejsce, 0, QStringLiteral("RPM max: ")
                                                           + QString::number(maxOkresu));
    // The item was made from the row of the momentary maximum, which fixes its place; its time is
    // now replaced by that of the interval maximum.
    p.Czas = czas->Czas;
    p.RodzajWiersza = 0;
    p.KolorTla = kTloSzczegolu;
    std::vector<TRekSzczegolPods> v;
    v.push_back(std::move(p));
    ustaw(std::move(v));
    zakoncz();
    return true;
}

void TSzczegolyPods::LinieProgow(const TKontekstSzczegolow &k)
{
    m_lista.ListaProgowJazdy(kontekstListy(k, false));
    zakoncz();
}

void TSzczegolyPods::PodgladTemperatury(const QString &interwal, bool alarmy,
                                        const TKontekstSzczegolow &k)
{
    // every row of the day-range list: neither the typed times nor the advanced period
    m_lista.PodgladTemperatury(interwal, alarmy, false, kontekstListy(k, false));
    // No row gives class 24, so this value makes a later ListaZdarzen for any row class build its
    // list anew.
    Rodzaj = 24;
    zakoncz();
}

// Has no check for a repeated request: it acts only when wymus is set, and then always rebuilds.
// Unlike the threshold, temperature and code lists, it passes on the advanced-period filter.
bool TSzczegolyPods::ListaKartKierowcow(bool wymus, const TKontekstSzczegolow &k)
{
    if (!wymus)
        return false;
    m_lista.ListaStanowTachografu(kontekstListy(k, true));
    Rodzaj = 26;
    zakoncz();
    return true;
}

// Code 0 means no code is assigned: the list stays untouched and the result is false. Otherwise
// the code is kept in Kod, since Rodzaj 25 alone does not tell which one is listed.
bool TSzczegolyPods::ListaKoduTerminala(std::int32_t kod, const TKontekstSzczegolow &k)
{
    if (kod == 0)
        return false;
    m_lista.ListaKoduZdarzenia(kod, kontekstListy(k, false));
    Rodzaj = 25;
    Kod = kod;
    zakoncz();
    return true;
}

// Follows a line defined by a bit pattern over several inputs. Every input row is tested, because
// a change of any input can complete or break the pattern, but an item is added only when the
// match changes. The state starts as off, so the list opens with ON and then alternates.
void TSzczegolyPods::ListaLiniiMaska(const TLiniaWirtualna &linia, const TKontekstSzczegolow &k)
{
    std::vector<TRekSzczegolPods> pozycje;
    bool wlaczona = false;
    // Bits outside the mask are dropped here, or the comparison could never succeed. With mask
    // 0110 and bits 0010 the pattern is 0010, and inputs 1011 match because 1011 masked is 0010.
    const std::uint32_t wzor = linia.Bity & linia.Maska;
    for (const W *w : szczWiersze(k)) {
        if (!szczWejscie(*w) || !szczWOkresie(*w, k) || !WOkresieZaawansowanym(*w, k.Okres))
            continue;
        const bool pasuje = (w->Wejscia & linia.Maska) == wzor;
        if (pasuje && !wlaczona) {
            TRekSzczegolPods p = szczZWiersza(*w, 1, linia.Nazwa + QStringLiteral(" ON"));
            // The kind is set by the line and not by the row: an input switching off can be what
            // completes a pattern that requires it to be 0.
            p.RodzajWiersza = K::WejscieAktywne;
            pozycje.push_back(std::move(p));
            wlaczona = true;
        } else if (!pasuje && wlaczona) {
            TRekSzczegolPods p = szczZWiersza(*w, 2, linia.Nazwa + QStringLiteral(" OFF"));
            p.RodzajWiersza = K::WejscieNieaktywne;
            p.Cieniowanie = 1;
            pozycje.push_back(std::move(p));
            wlaczona = false;
        }
    }
    ustaw(std::move(pozycje));
    m_lista.DopiszCzasyTrwania();
    if (k.BrakOFFWe)
        m_lista.UsunWylaczeniaWejsc();
    zakoncz();
}

// Lists a line tied to one component. Each matching row becomes an item, so two ON rows in
// succession both appear, unlike in ListaLiniiMaska.
void TSzczegolyPods::ListaLiniiId(const TLiniaWirtualna &linia, const TKontekstSzczegolow &k)
{
    std::vector<TRekSzczegolPods> pozycje;
    for (const W *w : szczWiersze(k)) {
        if (!szczWejscie(*w) || !szczWOkresie(*w, k) || !WOkresieZaawansowanym(*w, k.Okres))
            continue;
        // Only the low 24 bits are compared: 0x05000123 matches the identifier 0x000123. An
        // identifier using higher bits would match nothing.
        if ((w->IdKomponentu & 0xFFFFFF) != linia.Identyfikator)
            continue;
        const bool wl = w->Rodzaj == K::WejscieAktywne;
        TRekSzczegolPods p = szczZWiersza(*w, wl ? 1 : 2,
                                          linia.Nazwa + (wl ? QStringLiteral(" ON")
                                                            : QStringLiteral(" OFF")));
        p.Cieniowanie = wl ? 0 : 1;
        pozycje.push_back(std::move(p));
    }
    ustaw(std::move(pozycje));
    m_lista.DopiszCzasyTrwania();
    if (k.BrakOFFWe)
        m_lista.UsunWylaczeniaWejsc();
    zakoncz();
}

// The result says that the number lies in 1..102, not that the list changed, since the builders'
// own results are ignored. ListaZdarzen is called without forcing, so a click for the class held
// in Rodzaj keeps the current list.
bool TSzczegolyPods::KlikParametru(std::int32_t id, const TKontekstSzczegolow &k,
                                   const std::function<std::int32_t(int)> &kodLicznika)
{
    if (id < 1 || id > 102)
        return false;
    switch (id) {
    case 2:
    case 3: ListaZdarzen(16, false, k); break;
    case 12:
    case 37: ListaZdarzen(14, false, k); break;
    case 13: ListaZdarzen(15, false, k); break;
    case 14: LiniaMaksPredkosci(k); break;
    case 16: ListaZdarzen(17, false, k); break;
    case 17: LiniaMaksObrotow(k); break;
    case 18: ListaZdarzen(18, false, k); break;
    case 20: ListaZdarzen(19, false, k); break;
    case 23: ListaZdarzen(20, false, k); break;
    case 24: ListaZdarzen(21, false, k); break;
    case 26: ListaZdarzen(23, false, k); break;
    case 40: ListaKartKierowcow(true, k); break;
    case 41: ListaZdarzen(27, false, k); break;
    case 55: LinieProgow(k); break;
    default:
        if (id >= 70 && id <= 101) {
            // Parameters 70 to 101 are 32 counters numbered from 0, so 75 asks for the code of
            // counter 5. Without the callback the code is 0 and the list stays as it was.
            ListaKoduTerminala(kodLicznika ? kodLicznika(id - 70) : 0, k);
        } else {
            // a parameter without details: the list emptied
            m_lista.Wyczysc();
            zakoncz();
        }
        break;
    }
    return true;
}

bool TSzczegolyPods::KlikWejscia(int idLinii, const TLinieWejsc &l, const TKontekstSzczegolow &k)
{
    // The callback is asked before the line number is checked, so it has to accept any number.
    const int kod = l.KodLinii ? l.KodLinii(idLinii) : 0;
    if (l.Standardowe) {
        if (idLinii < 1 || idLinii > 24)
            return false;
        // Codes 101 to 112 mean the same inputs as 1 to 12: 104 gives input 4.
        const int n = kod >= 101 && kod <= 112 ? kod - 100 : kod;
        if (n < 1 || n > 12)
            return false;
        // The reverse of the shift in KlasaWiersza: input 4 asks for class 5. Input 1 asks for
        // class 1, which brings its class 2 rows along.
        ListaZdarzen(n == 1 ? 1 : n + 1, false, k);
        return true;
    }
    if (idLinii < 1 || idLinii > l.LiczbaLinii)
        return false;
    const TLiniaWirtualna *linia = l.Linia ? l.Linia(kod) : nullptr;
    if (!linia)
        return false;
    if (linia->Rodzaj == 0)
        ListaLiniiMaska(*linia, k);
    else if (linia->Rodzaj == 1)
        ListaLiniiId(*linia, k);
    else
        return false;
    return true;
}

// Classes not named here give an empty text. For borders and temperatures the item's description
// already says what it is.
QString TSzczegolyPods::TekstRodzaju(std::int32_t klasa)
{
    switch (klasa) {
    case 1: return QStringLiteral("Stacyjka ON");
    case 2: return QStringLiteral("Stacyjka OFF");
    case 14: return QStringLiteral("Tankowanie");
    case 15: return QStringLiteral("Ubytek");
    case 17: return QStringLiteral("Przekr. V:");
    case 18: return QStringLiteral("Przekr. RPM:");
    case 19: return QStringLiteral("Zanik zasilania");
    case 20: return QStringLiteral("Skok licznika km");
    case 21: return QStringLiteral("Skok licznika paliwa");
    case 22: return QStringLiteral("Faktura:");
    case 27: return QStringLiteral("Brak licznika");
    default: return {};
    }
}

// Takes the 1-based position used by Pozycja; when there is no such item it returns false and
// leaves the three texts unchanged.
bool TSzczegolyPods::WierszSzczegolu(int a, bool wejStandardowe, QString &czas, QString &opis,
                                     QString &lokalizacja) const
{
    const TRekSzczegolPods *p = Pozycja(a);
    if (!p)
        return false;
    czas = szczTekst(Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(p->Czas))) + u' '
           + szczTekst(Robocze::DataCzasTekstKrotki(p->Czas));
    // The class name is put in front only for standard inputs. Virtual lines also use classes 1
    // and 2, and the prefix would call them "Stacyjka"; their descriptions already carry the
    // line's name with ON or OFF.
    opis = wejStandardowe ? TekstRodzaju(p->Rodzaj) + u' ' + p->Opis() : p->Opis();
    lokalizacja = p->Lokalizacja();
    return true;
}

} // namespace Qarn_ROgRol_Szczegoly
