/*
 * Expands interval rows into a flat list of typed lines and computes the text and colours of a
 * grid cell on request. BudujLinie comes first, because it ties each line to its row and fuel
 * flags; WczytajUwagi then fills in the notes, and TekstKomorki reads both. The lines hold plain
 * pointers to the rows, so the row list must outlive them and the lines have to be rebuilt when it
 * changes.
 */
#include "reporting/intervals/EV_RPrzedz_Linie.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "reporting/common/CacheUwag.h"

namespace EV_RPrzedz {

namespace {

// The number, date and duration helpers hand back CP1250 bytes, while literals in this file are
// UTF-8 and go through t() or QStringLiteral. Mixing the two paths would garble Polish letters.
QString q(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

QString t(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

QString litry(double v)
{
    return q(Robocze::LiczbaTekst1(v)) + u'L';
}

// "Pn 2025-03-04 07:15 [K]": the day, the time and whether the event was in the home country
QString czasZdarzenia(const TRekZdarzenie *e)
{
    // A row may lack its start or end event; the cell then stays empty.
    if (!e)
        return {};
    return QStringLiteral("   ") + q(Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(e->Czas())))
           + u' ' + QStringLiteral("20") + q(Robocze::DataCzasTekstKrotki(e->Czas()))
           + (e->Flagi1() & (1u << TRekZdarzenie::F1_Kraj) ? QStringLiteral(" [K]")
                                                           : QStringLiteral(" [Z]"));
}

// the level value, then "CAN:" and the counter value, each when the vehicle has such data
QString zPaliwemICAN(const TLiniaPrzedzialu &l, double poziom, double licznik,
                     const QString &jednostka)
{
    // With both sources the result reads like "12.5L  CAN:13.0L"; with CAN alone there are no
    // leading spaces, and with neither it is empty while the caller still adds the closing bar.
    QString s;
    if (l.Paliwo)
        s = q(Robocze::LiczbaTekst1(poziom)) + jednostka;
    if (l.CAN) {
        if (!s.isEmpty())
            s += QStringLiteral("  ");
        s += QStringLiteral("CAN:") + q(Robocze::LiczbaTekst1(licznik)) + jednostka;
    }
    return s;
}

QString wartosci(const TLiniaPrzedzialu &l)
{
    // Dereferenced without a test: TekstKomorki has already returned for lines that have no row.
    const TRekPrzedzial &r = *l.Wiersz;
    const TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
    const QString jednostka
            = r.RodzajPojazdu == 14 ? QStringLiteral("L/h") : QStringLiteral("L/100km");
    // Builds eleven segments, each closed by a bar, in the order of NaglowkiWartosci. Adding,
    // dropping or moving one here needs the same change there and in PrzesuniecieKawalka, or
    // values end up under the wrong headings.
    QString v = q(Robocze::CzasTrwaniaTekst(s.CzasOkresu())) + QStringLiteral(" |")
                + q(Robocze::CzasTrwaniaTekst(s.CzasJazdy())) + QStringLiteral(" |")
                + q(Robocze::DystansTekst(s.Dystans())) + QStringLiteral("km |")
                + QString::number(s.SredniaPredkosc()) + QStringLiteral("km/h |")
                + QString::number(s.MaxPredkosc()) + QStringLiteral("km/h |")
                + zPaliwemICAN(l, s.ZuzyciePoziom(), s.ZuzycieLicznik(), QStringLiteral("L"))
                + QStringLiteral(" |")
                + zPaliwemICAN(l, s.SrednieZuzyciePoziom(), s.SrednieZuzycieLicznik(), jednostka)
                + QStringLiteral(" |");
    if (l.Paliwo)
        v += litry(s.Tankowania()) + QStringLiteral(" |") + litry(s.Ubytki())
             + QStringLiteral(" |");
    else
        v += QStringLiteral(" | |");
    // Without fuel level data the two refuelling segments are left blank but keep their bars, so
    // GPS and data coverage remain the tenth and eleventh.
    v += QString::number(s.SredniGPS()) + QStringLiteral("% |") + QString::number(s.ProcentDanych())
         + QStringLiteral("% |");
    return v;
}

} // namespace

void BudujLinie(const ListaPrzedzialow &rows, const TRekOpcjePrzedz &opcje,
                const std::function<TDanePaliwa(const TRekPrzedzial &)> &paliwo, ListaLinii &out)
{
    out.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRekPrzedzial &r = *rows[i];
        // Asked once per row and copied to its lines; an empty function counts as no fuel data.
        const TDanePaliwa dane = paliwo ? paliwo(r) : TDanePaliwa{};
        const auto dodaj = [&](std::int32_t rodzaj) {
            TLiniaPrzedzialu l;
            l.Rodzaj = rodzaj;
            l.Wiersz = &r;
            l.Indeks = int(i);
            l.IdPojazdu = r.IdPojazdu;
            l.NazwaPojazdu = r.NazwaPojazdu.left(64);
            l.Paliwo = dane.Paliwo;
            l.CAN = dane.CAN;
            out.push_back(std::move(l));
        };
        dodaj(kNaglowek);
        if (opcje.przelacznik(TRekOpcjePrzedz::Lokalizacja))
            dodaj(kObszary);
        if (opcje.przelacznik(TRekOpcjePrzedz::Czas))
            dodaj(kCzasy);
        if (opcje.przelacznik(TRekOpcjePrzedz::LKM))
            dodaj(kDystans);
        // The option alone is not enough here: one of the two fuel sources must exist too. A row
        // thus yields two lines with all options off and six with all on and fuel data present.
        if (opcje.przelacznik(TRekOpcjePrzedz::Pal) && (dane.Paliwo || dane.CAN))
            dodaj(kPaliwo);
        dodaj(kSeparator);
    }
}

namespace {

TDateTime czasWiersza(const TRekPrzedzial &r)
{
    // Part of the note's key for both loading and saving. A row without a start event uses time 0
    // in both, so its note can still be found.
    return r.ZdarzeniePoczatku ? r.ZdarzeniePoczatku->Czas() : 0;
}

} // namespace

void WczytajUwagi(ListaLinii &linie, const TOCacheUwag &uwagi,
                  const std::function<std::int32_t(const TLiniaPrzedzialu &)> &snLinii)
{
    for (TLiniaPrzedzialu &l : linie) {
        // Cleared before the kind is tested, so a repeated load leaves no old note or colour on a
        // line that gets none.
        l.Uwaga.clear();
        l.KolorUwagi = l.KolorUwagi2 = 0;
        if (l.Rodzaj != kPaliwo || !l.Wiersz || !l.Wiersz->Definicja)
            continue;
        // With no snLinii function the serial number in the key is 0.
        const TOCacheUwag::Wynik w
                = uwagi.PobierzUwage(kRodzajUwag, snLinii ? snLinii(l) : 0, czasWiersza(*l.Wiersz),
                                     l.Wiersz->Definicja->XID);
        l.Uwaga = w.tekst.left(kDlugoscUwagi);
        l.KolorUwagi = w.kolorNapisu;
        l.KolorUwagi2 = w.kolorTla;
    }
}

bool ZapiszUwage(TLiniaPrzedzialu &linia, TOCacheUwag &uwagi, std::int32_t sn, const QString &tekst,
                 velmo::TColor napis, velmo::TColor tlo)
{
    // The line's kind is not tested: the key depends on the row, so a note saved from another line
    // of the row appears on its kPaliwo line after the next WczytajUwagi.
    if (!linia.Wiersz || !linia.Wiersz->Definicja)
        return false;
    linia.Uwaga = tekst.left(kDlugoscUwagi);
    linia.KolorUwagi = napis;
    linia.KolorUwagi2 = tlo;
    // Passes the shortened text from the line, so the store and the grid hold the same note.
    return uwagi.ZapiszUwage(kRodzajUwag, sn, czasWiersza(*linia.Wiersz),
                             linia.Wiersz->Definicja->XID, linia.Uwaga, napis, tlo);
}

int WysokoscLinii(std::int32_t rodzaj)
{
    return rodzaj == kNaglowek ? 24 : 16;
}

QString NaglowkiWartosci()
{
    return t("Czas |Jazda |Dystans |V Średnia |V Max |Zużycie |Średnie |Zatankowano |Ubyło |GPS "
             "|Dane|");
}

int PrzesuniecieKawalka(int i)
{
    // Segments count from 0, so 5 and 6 are the two consumption values, which may carry a level
    // and a CAN figure side by side. Measured from the first segment, segment 5 starts at 5 * 75 =
    // 375, segment 6 at 465, segment 7 at 625 and segment 8 at 705.
    switch (i) {
    case 5:
        return 90;
    case 6:
        return 160;
    case 7:
        return 80;
    default:
        return 75;
    }
}

TKomorkaLinii TekstKomorki(const ListaLinii &linie, int kolumna, int wiersz, bool jedenPojazd)
{
    TKomorkaLinii k;
    // Row and column are checked before indexing, so a cell outside the grid gives an empty white
    // one.
    if (wiersz < 0 || wiersz >= int(linie.size()) || kolumna < 0 || kolumna > 2)
        return k;
    const TLiniaPrzedzialu &l = linie[std::size_t(wiersz)];
    // The heading and separator colours come from the definition, so a line without one also gets
    // the default cell.
    if (!l.Wiersz || !l.Wiersz->Definicja)
        return k;
    const TRekPrzedzial &r = *l.Wiersz;
    const TRekDefPrzedzialu &d = *r.Definicja;
    const TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
    switch (l.Rodzaj) {
    case kNaglowek:
        k.Tlo = d.KT;
        k.Kolor = d.KN;
        k.Rozmiar = 10;
        if (kolumna == 0) {
            // Indeks is the row's place, not the line's: every line of the first row has 0, shown
            // as 1.
            k.Tekst = QString::number(l.Indeks + 1) + QStringLiteral(" START >>>");
        } else if (kolumna == 1) {
            const QString opis = d.NZ + u' ' + r.Uwaga + QStringLiteral("  [")
                                 + QString::number(r.Numer) + u']';
            // With several vehicles in the grid the heading has to say whose interval it is.
            k.Tekst = jedenPojazd ? opis : l.NazwaPojazdu + QStringLiteral(": ") + opis;
        } else {
            k.Tekst = QStringLiteral(">>> STOP");
        }
        break;
    case kObszary:
        k.Tlo = kTloLinii;
        if (kolumna == 0)
            k.Tekst = QStringLiteral("   ") + r.ObszaryPoczatku;
        else if (kolumna == 1)
            k.Tekst = QStringLiteral("   ") + r.PolozeniePoczatku + QStringLiteral("  -  ")
                      + r.PolozenieKonca;
        else
            k.Tekst = QStringLiteral("   ") + r.ObszaryKonca;
        break;
    case kCzasy:
        k.Tlo = Robocze::SkalujKolor(kTloLinii, 98);
        if (kolumna == 1)
            k.Tekst = NaglowkiWartosci();
        else
            k.Tekst = czasZdarzenia(kolumna == 0 ? r.ZdarzeniePoczatku : r.ZdarzenieKonca);
        break;
    case kDystans:
        k.Tlo = Robocze::SkalujKolor(kTloLinii, 96);
        if (kolumna == 1)
            k.Tekst = wartosci(l);
        else
            k.Tekst = t("   Licznik: ")
                      + q(Robocze::DystansTekst(kolumna == 0 ? s.LicznikPoczatek()
                                                             : s.LicznikKoniec()))
                      + QStringLiteral("km");
        break;
    case kPaliwo:
        k.Tlo = Robocze::SkalujKolor(kTloLinii, 94);
        // The drivers and the note are shown whichever fuel source made this line appear. The
        // outer columns need level data, so a vehicle with CAN data alone leaves them blank.
        if (kolumna == 1)
            k.Tekst = t("Kierowcy: ") + r.Kierowcy + t("   |Uwagi: ") + l.Uwaga;
        else if (l.Paliwo)
            k.Tekst = t("   Stan paliwa: ")
                      + litry(kolumna == 0 ? s.PaliwoPoczatek() : s.PaliwoKoniec());
        break;
    case kSeparator:
        // No text is set; the background and the definition's KN colour are all this line carries.
        k.Tlo = kTloLinii;
        k.Kolor = d.KN;
        break;
    default:
        break;
    }
    return k;
}

} // namespace EV_RPrzedz
