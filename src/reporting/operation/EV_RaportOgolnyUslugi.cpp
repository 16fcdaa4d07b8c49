/*
 * Holds the free functions that surround a run of the operation report: check box rules, server
 * limits, completion with data from abroad, corridor names and colours, sort orders and the
 * opening of related reports. NaPoczatkuRunu stores the IgnorujBraki setting that PoOdczycie later
 * reads back, so it has to come first. PoczatekLuki finds the start of a trailing data gap, which
 * UzupelnijPodsumowanie accepts as its optional gap start. The global services are tested for null
 * before use, and a missing one gives a default or false. The registered report callbacks are the
 * state kept here, behind a mutex.
 */
#include "reporting/operation/EV_RaportOgolnyUslugi.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "server/DostepXML.h"
#include "server/KodDekodXML.h"
#include "tables/BXML_Korytarze.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace EV_RaportOgolny {

// --- check boxes --------------------------------------------------------------------------------

void KliknietoPole(TPolaWyboru &pola, PolePrzeliczenia pole, bool zaznaczone)
{
    // The enum value is the index into this array, so its values must stay 0, 1 and 2 in this
    // order.
    bool *pole3[] = {&pola.Przelicz, &pola.Automatycznie, &pola.ZSerwera};
    const int i = static_cast<int>(pole);
    *pole3[i] = zaznaczone;
    // Ticking one box clears the other two, while unticking touches nothing else, so all three may
    // be off together.
    if (!zaznaczone)
        return;
    for (int j = 0; j < 3; ++j)
        if (j != i)
            *pole3[j] = false;
}

TWygladPol WygladPol(bool bezCacheMetadanych, TPolaWyboru &pola)
{
    TWygladPol w;
    if (bezCacheMetadanych) {
        // Cleared as well as hidden, otherwise a tick the user can no longer see would stay in
        // force.
        pola.ZSerwera = false;
        w.ZSerweraWidoczne = false;
        w.ZSerweraDostepne = false;
        w.AutomatycznieWidoczne = false;
    }
    return w;
}

bool CzytajIgnorujBraki()
{
    return oglowny && oglowny->CzytajIgnorujBraki();
}

bool NaPoczatkuRunu(TPolaWyboru &pola)
{
    // Saved whichever way the box stands, so that unticking is remembered too; the result reports
    // only this save, not the box changes below.
    const bool zapisano = oglowny && oglowny->ZapiszIgnorujBraki(pola.IgnorujBraki);
    if (pola.IgnorujBraki) {
        pola.Przelicz = true;
        pola.Automatycznie = false;
        pola.ZSerwera = false;
    }
    return zapisano;
}

void StartDzisiaj(TPolaWyboru &pola, TDateTime od, TDateTime teraz)
{
    // Compares whole day numbers, so any time of day today counts: a start at 00:00 with now at
    // 15:30 forces a recompute.
    if (velmo::dayNumber(od) != velmo::dayNumber(teraz))
        return;
    pola.Automatycznie = false;
    pola.ZSerwera = false;
    pola.Przelicz = true;
}

TDecyzjaRunu PoOdczycie(TPolaWyboru &pola, bool nieprzeliczajOstatniejDoby, bool bezCacheMetadanych)
{
    TDecyzjaRunu d;
    // Must be worked out before the boxes are cleared below. Przelicz alone is enough; the
    // automatic mode and the missing metadata cache count only while nieprzeliczajOstatniejDoby is
    // off.
    d.SprawdzZagranice = pola.Przelicz || (pola.Automatycznie && !nieprzeliczajOstatniejDoby)
                         || (bezCacheMetadanych && !nieprzeliczajOstatniejDoby);
    d.BylPrzelicz = pola.Przelicz;
    pola.Przelicz = false;
    pola.Automatycznie = false;
    pola.ZSerwera = false;
    pola.IgnorujBraki = CzytajIgnorujBraki();
    return d;
}

// --- settings and limits ------------------------------------------------------------------------

TLimitySerwera CzytajLimity(const QByteArray &odpowiedz)
{
    TLimitySerwera l;
    QByteArray tag, value;
    // Lines that do not parse and unknown tags are skipped, a number that cannot be read becomes
    // 0, and a repeated tag overwrites the earlier value.
    for (const QByteArray &line : velmo::splitLines(odpowiedz)) {
        if (!ObslXML::RozbierzLinie(line, tag, value))
            continue;
        if (tag == "MAXV")
            l.MaxV = velmo::strToIntDef(value, 0);
        else if (tag == "MAXRPM")
            l.MaxRPM = velmo::strToIntDef(value, 0);
    }
    return l;
}

TLimitySerwera WczytajLimityPojazdu(std::int32_t sn)
{
    if (!ODostepXML)
        return {};
    QByteArray text;
    // Any status other than 200 yields default limits, so a failed request does not stop the
    // caller.
    if (ODostepXML->PobierzUstawieniaPojazdu(sn, text) != 200)
        return {};
    return CzytajLimity(text);
}

// --- data from abroad ---------------------------------------------------------------------------

TPoczatekLuki PoczatekLuki(const std::vector<TRekWierszSzczegolow *> &widoczne, TDateTime koniec)
{
    TPoczatekLuki w;
    // With no visible rows the caller may go on, but no gap start is given.
    if (widoczne.empty()) {
        w.Dalej = true;
        return w;
    }
    std::optional<TDateTime> poczatek;
    const std::size_t n = widoczne.size();
    // Walks back from the end of the list over at most 11 rows and stops at the first row with
    // data. Each further BrakDanych row overwrites the start, so the one furthest from the end
    // wins.
    for (std::size_t k = 0; k < 11 && k < n; ++k) {
        const TRekWierszSzczegolow &r = *widoczne[n - 1 - k];
        if (r.Rodzaj == RodzajWiersza::SaDane)
            break;
        if (r.Rodzaj == RodzajWiersza::BrakDanych)
            poczatek = r.Czas;
    }
    // The gap must last more than 60 minutes: with the end at 12:00, a gap from 10:30 (90 minutes)
    // passes and one from 11:00 does not.
    if (!poczatek || *poczatek >= koniec || Robocze::RoznicaMinut(koniec - *poczatek) <= 60)
        return w;
    w.Dalej = true;
    w.Poczatek = poczatek;
    return w;
}

bool UzupelnijPodsumowanie(TRekEV_PodsumowanieOgolne &s,
                           const std::optional<TDateTime> &poczatekLuki,
                           const TRekZdarzenieStare &a, const TRekZdarzenieStare &b)
{
    // The stretch to add runs from the gap start when there is one, otherwise from record a, to
    // record b.
    const TDateTime okres = b.Czas() - (poczatekLuki ? *poczatekLuki : a.Czas());
    const std::int64_t dystansKm = std::int64_t(b.LL()) - std::int64_t(a.LL());
    std::int64_t zuzyteDziesiate = 0;
    double srednieDziesiate = 0;
    if (a.LPI() > 0 && b.LPI() > 0 && dystansKm > 0) {
        // Fills the consumption in tenths and the average per 100 km together, so a retry replaces
        // both. From 100 to 160 litres over 200 km gives 600 tenths and an average of 30.
        const auto licz = [&](double lplB, double &srednie) {
            zuzyteDziesiate = velmo::roundHalfEvenToInt64((lplB - a.LPL()) * 10.0);
            srednie = (lplB - a.LPL()) * 100.0 / double(dystansKm);
        };
        double srednie = 0;
        licz(b.LPL(), srednie);
        if (srednie <= 1.0 || srednie >= 90.0) {
            // the fuel counter of the later record wrapped at 16 bits
            licz(b.LPL() + 65536.0 * b.LPL() / b.LPI(), srednie);
            if (srednie <= 1.0 || srednie >= 90.0)
                srednie = 0;
        }
        if (srednie > 0)
            srednieDziesiate = double(velmo::roundHalfEvenToInt64(srednie * 10.0));
    }
    // A distance shorter than the one already summed is refused before any setter runs, so s stays
    // unchanged on false.
    if (dystansKm * 1000 < s.Dystans())
        return false;
    if (poczatekLuki) {
        // The gap is added to the summed period but capped at the time between the records. With 5
        // days summed, a 2 day gap and 6 days between records, the period becomes 6; 5 days at
        // home then leave 1 abroad.
        s.UstawCzasOkresu(std::min(s.CzasOkresu() + okres, b.Czas() - a.Czas()));
        if (s.CzasWKraju() > s.CzasOkresu())
            s.UstawCzasWKraju(s.CzasOkresu());
        s.UstawCzasZaGranica(s.CzasOkresu() - s.CzasWKraju());
    } else {
        s.UstawCzasZaGranica(okres);
        s.UstawCzasOkresu(okres);
        s.UstawCzasWKraju(0);
    }
    // Multiplied in 64 bits and clamped, since metres may not fit the 32-bit field.
    s.UstawDystans(static_cast<std::int32_t>(
            std::clamp<std::int64_t>(dystansKm * 1000, INT32_MIN, INT32_MAX)));
    if (srednieDziesiate > 0) {
        s.UstawZuzycieLicznik(double(zuzyteDziesiate) / 10.0);
        s.UstawSrednieZuzycieLicznik(srednieDziesiate / 10.0);
    } else {
        // Without a plausible average both values are zeroed, so the old consumption is not shown
        // against the new distance.
        s.UstawZuzycieLicznik(0);
        s.UstawSrednieZuzycieLicznik(0);
    }
    return true;
}

QString KomunikatZagranica(TDateTime doDnia)
{
    return kKomunikatZagranica1 + QStringLiteral("\n\r") + kKomunikatZagranica2
           + QStringLiteral("\n\r") + QStringLiteral("Do dnia: ")
           + velmo::fromCp1250(Robocze::DataCzasTekst(doDnia));
}

// --- period fit ---------------------------------------------------------------------------------

bool CzyNiedopasowanyOkres(TDateTime od, TDateTime doKonca, TDateTime pierwsze, TDateTime ostatnie,
                           std::int32_t minOkresGodz, std::int32_t maxRozbMin)
{
    // Only periods shorter than the minimum are checked; with 24 hours set, exactly 1440 minutes
    // already counts as long enough.
    if (Robocze::RoznicaMinut(doKonca - od) >= std::int64_t(minOkresGodz) * 60)
        return false;
    const std::int64_t rozbKonca = Robocze::RoznicaMinut(ostatnie - doKonca);
    const std::int64_t rozbPoczatku = Robocze::RoznicaMinut(pierwsze - od);
    // One end beyond the tolerance is enough.
    return rozbKonca > maxRozbMin || rozbPoczatku > maxRozbMin;
}

// --- corridors ----------------------------------------------------------------------------------

QString NazwaKorytarzaLubDrogi(const TOBXML_Korytarze *korytarze, std::int32_t id)
{
    if (id == 0)
        return {};
    // Toll roads are named by the day cache and return an empty name without it. Other ids missing
    // from the table, or asked for without one, fall back to a text such as "Korytarz:17".
    if (TOBXML_Korytarze::CzyDrogaPlatna(id))
        return OCacheDanychB ? OCacheDanychB->NazwaDrogiPlatnej(id) : QString();
    if (korytarze)
        if (const TRekBXML_Korytarz *k = korytarze->KorytarzWgId(id))
            return k->NAZWA;
    return QStringLiteral("Korytarz:") + QString::number(id);
}

std::pair<velmo::TColor, velmo::TColor> KolorKorytarza(const TOBXML_Korytarze *korytarze,
                                                       std::int32_t id)
{
    // White and 0 remain for ids of zero or below and for unknown corridors; a found corridor
    // replaces only the first colour.
    std::pair<velmo::TColor, velmo::TColor> k{velmo::kKolorBialy, 0};
    if (id > 0 && korytarze)
        if (const TRekBXML_Korytarz *r = korytarze->KorytarzWgId(id))
            k.first = r->I_KK;
    return k;
}

// --- orderings ----------------------------------------------------------------------------------

namespace {

// Texts in byte order of their stored (cp1250) form.
int porownajBajty(const QString &a, const QString &b)
{
    const QByteArray x = velmo::toCp1250(a), y = velmo::toCp1250(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

bool wgNazwyRodzajuICzasu(const TRekNazwyICzasu &a, const TRekNazwyICzasu &b)
{
    // Name decides first, then kind, then time; full equality returns false, as a strict ordering
    // for sorting requires.
    if (const int c = porownajBajty(a.Nazwa, b.Nazwa))
        return c < 0;
    if (a.Rodzaj != b.Rodzaj)
        return a.Rodzaj < b.Rodzaj;
    return a.Czas < b.Czas;
}

QString kluczSum(const TRekGrupySum &r, int klucz)
{
    // An empty name is compared as "zzzz", which puts it after names starting with digits,
    // capitals or a to y.
    const auto nazwa = [](const QString &n) {
        return n.isEmpty() ? QStringLiteral("zzzz") : n;
    };
    switch (klucz) {
    case 1:
        return nazwa(r.NazwaObszaru);
    case 2:
        return nazwa(r.NazwaIdentyfikatora);
    case 3:
        return nazwa(r.NazwaOkresu);
    case 4:
        // Puts the home country group ahead of the abroad one.
        return r.WKraju ? QStringLiteral("1") : QStringLiteral("2");
    default:
        // An unknown key gives both records the same text, so it has no effect on the order.
        return {};
    }
}

} // namespace

bool PozniejszeNajpierw(const TRekWierszaZCzasem &a, const TRekWierszaZCzasem &b)
{
    return a.Czas > b.Czas;
}

bool WgObszaruICzasu(const TRekPobytuObszaru &a, const TRekPobytuObszaru &b)
{
    // Keeps the visits to one area next to each other, in order of entry.
    if (a.IdObszaru != b.IdObszaru)
        return a.IdObszaru < b.IdObszaru;
    return a.Wjazd < b.Wjazd;
}

bool WgNazwyICzasuKorytarza(const TRekNazwyICzasu &a, const TRekNazwyICzasu &b)
{
    return wgNazwyRodzajuICzasu(a, b);
}

bool WgNazwyICzasuKomponentu(const TRekNazwyICzasu &a, const TRekNazwyICzasu &b)
{
    return wgNazwyRodzajuICzasu(a, b);
}

bool WgKluczySum(const TRekGrupySum &a, const TRekGrupySum &b, const KluczeSum &klucze)
{
    // Earlier keys take precedence: with keys 3 then 1, the area name matters only between records
    // of the same period name.
    for (const int k : klucze) {
        if (const int c = porownajBajty(kluczSum(a, k), kluczSum(b, k)))
            return c < 0;
    }
    return false;
}

// --- the reports the pages open ----------------------------------------------------------------

namespace {
std::mutex g_raportyMutex;
TRaportyPowiazane g_raporty;

TRaportyPowiazane raportyPowiazane()
{
    // Returns a copy, so callers run the callbacks after the lock is released; a callback that
    // registers reports again would otherwise deadlock on this non-recursive mutex.
    std::lock_guard lock(g_raportyMutex);
    return g_raporty;
}
} // namespace

void UstawRaportyPowiazane(TRaportyPowiazane raporty)
{
    std::lock_guard lock(g_raportyMutex);
    g_raporty = std::move(raporty);
}

bool RaportSzczegolowyDostepny()
{
    return static_cast<bool>(raportyPowiazane().Szczegolowy);
}

bool PokazRaportSzczegolowy(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca)
{
    // Tests and calls the same copy, so a registration changed in between cannot leave an empty
    // function to be called.
    const TRaportyPowiazane r = raportyPowiazane();
    if (!r.Szczegolowy)
        return false;
    r.Szczegolowy(idPojazdu, od, doKonca);
    return true;
}

bool PokazRaportMapy(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca)
{
    if (!oglowny || oglowny->SesjaMapy().isEmpty()) {
        // The message is held back only in the automatic reports mode; without oglowny it is still
        // shown.
        if (!(oglowny && oglowny->TrybAutoRaporty))
            Robocze::KomunikatOkna(0, 0, kBrakMapyWektorowej, QStringLiteral("Warning"));
        return false;
    }
    const TRaportyPowiazane r = raportyPowiazane();
    if (!r.Mapa)
        return false;
    r.Mapa(idPojazdu, od, doKonca);
    return true;
}

} // namespace EV_RaportOgolny
