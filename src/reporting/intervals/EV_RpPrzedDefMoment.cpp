/*
 * Maps a condition kind to the dialog fields it uses, and maps the filled fields back into a
 * condition record. Uklad and Potwierdz switch over the same kinds, so a change to the fields of
 * one kind needs a look at both. The tachograph boxes pass through BitPola in both directions,
 * which keeps reading and writing of their bits in step. Nothing is stored between calls.
 */
#include "reporting/intervals/EV_RpPrzedDefMoment.h"

#include "core/RoboczeKomunikaty.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"

namespace EV_RpPrzedDefMoment {

namespace {

QString t(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

QString do40(const QString &s)
{
    return s.left(TOBXML_EVPrzedz::kTekst);
}

} // namespace

TUklad Uklad(std::int32_t rodzaj)
{
    using namespace EV_RPrzedz;
    // The layout starts with everything off and empty, so a case names only what its kind switches
    // on.
    TUklad u;
    u.tresc = t("Treść:");
    switch (rodzaj) {
    case kWlaczenieWejscia:
    case kWylaczenieWejscia:
        u.opis = t("Nazwa wejścia:");
        u.opisWlaczony = u.listaWlaczona = u.tylkoWybor = true;
        u.lista = Lista::Wejscia;
        u.odswiezanie = true;
        break;
    case kWejscieWObszar:
    case kWyjscieZObszaru:
    case kPobytWObszarze:
    case kBrakPobytuWObszarze:
        u.opis = t("Opis:");
        u.tresc = t("Obszar:");
        u.trescWlaczona = true;
        u.wyborObszaru = true;
        break;
    case kWejscieWKategorie:
    case kWyjscieZKategorii:
        u.opis = t("Kategoria:");
        u.opisWlaczony = u.listaWlaczona = u.tylkoWybor = true;
        u.lista = Lista::Kategorie;
        break;
    case kPobytWKorytarzu:
    case kBrakPobytuWKorytarzu:
        u.opis = t("Opis:");
        u.tresc = t("Korytarz:");
        u.trescWlaczona = true;
        u.wyborKorytarza = true;
        break;
    case kInformacjaRQ1:
        u.opis = t("Informacja RQ1:");
        u.opisWlaczony = u.listaWlaczona = u.tylkoWybor = true;
        u.lista = Lista::Zdarzenia;
        u.trescWlaczona = true;
        break;
    case kTachograf:
    case kZanikTachografu:
        u.tacho = true;
        break;
    case kTankowanie:
        u.opis = t("Opis:");
        u.tresc = t("Próg [L]");
        u.trescWlaczona = u.trescZostaje = true;
        break;
    case kOkresZaawansowany:
    case kZanikOkresu:
        u.opis = t("Nazwa okresu:");
        u.opisWlaczony = u.listaWlaczona = true;
        u.lista = Lista::Okresy;
        break;
    case kFakturaTankowania:
        // Nothing beyond the text caption is set: the description caption stays empty and both
        // fields stay disabled.
        break;
    case kZalogowanie:
    case kWylogowanie:
        u.opis = t("Kierowca:");
        u.opisWlaczony = u.listaWlaczona = true;
        u.lista = Lista::Kierowcy;
        break;
    case kJazda:
    case kPostoj:
        u.opis = t("Minimalny czas trwania [min]");
        u.opisWlaczony = u.listaWlaczona = true;
        u.tresc = t("Maksymalny czas trwania [min]");
        u.trescWlaczona = true;
        break;
    default: // 7, 8, nothing checked
        u.opis = t("Opis");
        break;
    }
    return u;
}

std::int32_t RodzajPrzyOtwarciu(std::int32_t tp)
{
    if (tp < EV_RPrzedz::kWlaczenieWejscia || tp > EV_RPrzedz::kBrakPobytuWKorytarzu || tp == 13)
        return EV_RPrzedz::kWlaczenieWejscia;
    return tp;
}

TBitTacho BitPola(int pole)
{
    // With 17 boxes a driver, box 20 is position 3 of the second driver and takes flag bit 7,
    // while box 21 is position 4 and takes mask bit 15. The first driver's mask ends at bit 12, so
    // bits 13 and 14 have no box.
    const int kierowca = pole / kPolaKierowcy;
    const int i = pole % kPolaKierowcy;
    if (i < 4)
        return {true, 4 * kierowca + i};
    return {false, 15 * kierowca + (i - 4)};
}

TStanyTacho UstawStanyTacho(std::int32_t maska, std::int32_t flagi)
{
    TStanyTacho s{};
    for (int i = 0; i < int(s.size()); ++i) {
        const TBitTacho b = BitPola(i);
        s[std::size_t(i)] = ((b.flaga ? flagi : maska) >> b.bit) & 1;
    }
    return s;
}

void CzytajStanyTacho(const TStanyTacho &stany, std::int32_t &maska, std::int32_t &flagi)
{
    // Both numbers are built up from zero, so a bit that has no box does not survive a trip
    // through the boxes.
    maska = 0;
    flagi = 0;
    for (int i = 0; i < int(stany.size()); ++i)
        if (stany[std::size_t(i)]) {
            const TBitTacho b = BitPola(i);
            (b.flaga ? flagi : maska) |= std::int32_t(1) << b.bit;
        }
}

TRekWarunekMomentu Potwierdz(const TRekWarunekMomentu &w, const TPola &pola)
{
    using namespace EV_RPrzedz;
    TRekWarunekMomentu r = w;
    // Overwrites the kind, the number and both texts together. A case that wants the old ID or SB
    // to stay must therefore pass w.ID or w.SB itself.
    const auto ustaw = [&](std::int32_t id, const QString &ss, const QString &sb) {
        r.TP = pola.rodzaj;
        r.ID = id;
        r.SS = do40(ss);
        r.SB = do40(sb);
    };
    switch (pola.rodzaj) {
    case kWlaczenieWejscia:
    case kWylaczenieWejscia:
    case kOkresZaawansowany:
    case kZanikOkresu:
        ustaw(0, pola.opis, {});
        break;
    case kWejscieWObszar:
    case kWyjscieZObszaru:
    case kPobytWObszarze:
    case kBrakPobytuWObszarze:
    case kPobytWKorytarzu:
    case kBrakPobytuWKorytarzu:
        ustaw(w.ID, {}, {});
        break;
    case kWejscieWKategorie:
        // Slots are counted from 0 in the list and from 1 in the record: the first slot is stored
        // as ID 1.
        ustaw(pola.slotWejscia + 1, pola.opis, {});
        break;
    case kWyjscieZKategorii:
        ustaw(pola.slotWyjscia + 1, pola.opis, {});
        break;
    case kInformacjaRQ1:
        // The typed text goes to SS and the chosen event name to SB, unlike the other list kinds,
        // which put the chosen name in SS.
        ustaw(0, pola.tresc, pola.opis);
        break;
    case kTankowanie:
        ustaw(LiczbaParametru(pola.tresc), {}, {});
        break;
    case kJazda:
    case kPostoj:
        // The minimum is stored as a number in ID, while the maximum stays text in SS.
        ustaw(LiczbaParametru(pola.opis), pola.tresc, {});
        break;
    case kWyjazdZaGranice:
    case kPowrotDoKraju:
    case kFakturaTankowania:
        ustaw(0, {}, {});
        break;
    case kTachograf:
    case kZanikTachografu: {
        std::int32_t maska = 0, flagi = 0;
        CzytajStanyTacho(pola.tacho, maska, flagi);
        // The mask goes to ID and the flags go to SS as decimal text: boxes 0 and 2 alone give
        // mask 0 and "5".
        ustaw(maska, QString::number(flagi), w.SB);
        break;
    }
    case kZalogowanie:
    case kWylogowanie:
        ustaw(w.ID, pola.opis, w.SB);
        break;
    default: // no kind checked: nothing to store
        break;
    }
    return r;
}

} // namespace EV_RpPrzedDefMoment
