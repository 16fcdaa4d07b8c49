/*
 * Builds the driver statement as text lines with ";" between the cells and cuts those lines back
 * into cells for drawing. The daily distance lines are made first, by a pass over neighbouring
 * events, and are then handed to the statement, which appends them as its last section. Nothing
 * but the text links the two halves: a title row is recognised by the wording of its first cell,
 * so changing a section heading also changes how it is drawn. Free texts therefore lose their own
 * ";" before they enter a line.
 */
#include "reporting/operation/EV_ROgol_Kierowca.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "events/EVObliczeniaLista.h"
#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <cmath>
#include <cstdlib>

namespace EV_ROgol_Kierowca {

namespace {

using S = TRekEV_PodsumowanieOgolne;

QString t(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

QString km(std::int64_t metry)
{
    return t(Robocze::DystansTekst(metry));
}

QString l1(double v)
{
    return t(Robocze::LiczbaTekst1(v));
}

// a free text of a record inside a ";" line: its own ";" would shift the cells after it
QString pole(const QString &s)
{
    QString w = s;
    w.replace(QLatin1Char(';'), QLatin1Char(' '));
    return w;
}

// The rate is in tenths of a litre per hour, so 600 is 60 minutes times 10: 90 minutes at a rate
// of 20 give 3.0 litres. A line number outside 1..32, such as 0 for no device, gives 0 and never
// reaches the statistics.
double litryOdbiornika(const S &s, int linia, std::int32_t stawka)
{
    if (linia < 1 || linia > 32)
        return 0;
    return double(Robocze::RoznicaMinut(s.StatystykaWejscia(linia).CzasWlaczenia)) * stawka / 600.0;
}

} // namespace

QString SetneTekst(std::int64_t setne)
{
    // The magnitude is taken unsigned so that even the lowest 64-bit value can be negated without
    // overflow. The sign is written separately because the whole part may be 0: -5 gives "-0.05".
    const std::uint64_t a = setne < 0 ? 0 - std::uint64_t(setne) : std::uint64_t(setne);
    return QStringLiteral("%1%2.%3")
            .arg(setne < 0 ? QStringLiteral("-") : QString())
            .arg(a / 100)
            .arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Without a summary the list stays empty; the other sources may be null, and then only their rows
// are missing while the section headings remain.
void ZestawienieDlaKierowcy(const TKontekstZestawienia &ctx, const QStringList &dzienne,
                            QStringList &linie)
{
    linie.clear();
    if (!ctx.Podsumowanie)
        return;
    const S &s = *ctx.Podsumowanie;
    // Only the litre unit is dropped for CSV; the units of the speed, engine speed and refuel
    // odometer cells are written in both forms.
    const QString L = ctx.EksportCSV ? QString() : QStringLiteral("L");
    const QString sr = QStringLiteral(";");

    linie << pole(ctx.NazwaPojazdu) + sr + t(Robocze::DataTekst(ctx.Od)) + sr
                     + t(Robocze::DataTekst(ctx.Do));
    linie << QStringLiteral("Stan licznika na początek okresu;") + km(s.LicznikPoczatek());
    linie << QStringLiteral("Stan licznika na koniec okresu;") + km(s.LicznikKoniec());
    const std::int32_t skoki = s.SumaSkokowLicznika();
    // Jumps that total less than a kilometre in either direction are ignored: 999 / 1000 is 0.
    // With larger jumps the corrected distance replaces the private share and the charge, which
    // are then not written at all.
    if (skoki / 1000 != 0) {
        linie << QStringLiteral("Wykryto skoki licznika kilometrów; ") + km(skoki);
        linie << QStringLiteral("Łączny przebieg z pominięciem skoków;  ")
                         + km(std::int64_t(s.LicznikKoniec()) - s.LicznikPoczatek() - skoki);
    } else {
        // If several groups count as business, the last one in the list is used. With no such
        // group the whole distance is private.
        const S *sluzbowe = nullptr;
        if (ctx.Grupy)
            for (const auto &g : *ctx.Grupy)
                if (EVObliczenia::CzySluzbowe(velmo::fromCp1250(g->NazwaGrupy())))
                    sluzbowe = g.get();
        const std::int64_t dystans = s.Dystans();
        const std::int64_t prywatnie = sluzbowe ? dystans - sluzbowe->Dystans() : dystans;
        linie << QStringLiteral("Łączny przebieg;") + km(dystans);
        linie << QStringLiteral(" w tym prywatnie;") + km(prywatnie);
        // The rate is in hundredths per kilometre and the distance in metres, hence the division
        // by 1000: 84 over 12,500 m gives 1050, written as "10.50". A fraction of a hundredth is
        // cut off.
        if (ctx.Odplatnosc > 0) {
            // rate x metres passes 32 bits from about 25,000 km at 0.84: taken wide
            const std::int64_t podstawa = ctx.OdplatnoscPraca ? dystans - prywatnie : prywatnie;
            linie << QStringLiteral("Odpłatność;")
                             + SetneTekst(std::int64_t(ctx.Odplatnosc) * podstawa / 1000);
        }
    }
    linie << QString();

    linie << QStringLiteral("Stan paliwa na początek okresu;") + l1(s.PaliwoPoczatek()) + L;
    linie << QStringLiteral("Stan paliwa na koniec okresu;") + l1(s.PaliwoKoniec()) + L;
    // The CAN counter takes precedence over the probe. The heater and generator litres are added
    // on top, even when neither fuel source is present.
    double rzeczywiste = ctx.DanePaliwaCAN ? s.ZuzycieLicznik() : ctx.DanePaliwa ? s.ZuzyciePoziom() : 0;
    rzeczywiste += litryOdbiornika(s, ctx.NumerWebasto, ctx.StawkaWebasto);
    rzeczywiste += litryOdbiornika(s, ctx.NumerAgregat, ctx.StawkaAgregatu);
    // Tenths of a litre per 100 km times metres, so the divisor is 10 x 100,000: a norm of 250
    // over 400,000 m gives 100 litres.
    const double norma = double(ctx.Norma) * s.Dystans() / 1000000.0;
    double faktury = 0;
    if (ctx.Faktury)
        for (const auto &f : *ctx.Faktury)
            faktury += f.Litry();
    // Kept before the tank correction, because the invoice average further down counts invoiced
    // litres only.
    const double fakturyBezKorekty = faktury;
    // The correction needs both tank levels. Starting with 50 litres and ending with 30 adds 20 to
    // the invoiced fuel; a tank that ends fuller lowers it.
    if (s.PaliwoPoczatek() > 0 && s.PaliwoKoniec() > 0) {
        faktury += s.PaliwoPoczatek() - s.PaliwoKoniec();
        linie << QStringLiteral("Zużycie paliwa z faktur (+korekta stanu paliwa);") + l1(faktury) + L;
    } else {
        linie << QStringLiteral("Zużycie paliwa z faktur;") + l1(faktury) + L;
    }
    // Both rows are written in either case, the one that does not apply with 0. Consumption equal
    // to the norm falls in the saving branch.
    const auto porownaj = [&](double zuzyte) {
        if (zuzyte > norma) {
            linie << QStringLiteral("Oszczędność;0") + L;
            linie << QStringLiteral("Przepał;") + l1(zuzyte - norma) + L;
        } else {
            linie << QStringLiteral("Oszczędność;") + l1(norma - zuzyte) + L;
            linie << QStringLiteral("Przepał;0") + L;
        }
    };
    // When registered refuels are left out, the measured consumption is hidden too, and the norm
    // is compared with the corrected invoice litres instead. Without a norm there is no
    // comparison.
    if (!ctx.PominTankowania) {
        linie << QStringLiteral("Zużycie paliwa rzeczywiste;") + l1(rzeczywiste) + L;
        if (ctx.Norma > 0) {
            linie << QStringLiteral("Zużycie paliwa wg normy;") + l1(norma) + L;
            porownaj(rzeczywiste);
        }
    } else if (ctx.Norma > 0) {
        linie << QStringLiteral("Zużycie paliwa wg normy;") + l1(norma) + L;
        porownaj(faktury);
    }
    // A zero distance gives 0.0 instead of a division by zero. Otherwise 60 litres over 200,000 m
    // give 60 / 2 = 30 per 100 km.
    linie << QStringLiteral("Średnie zużycie (z faktur);")
                     + l1(s.Dystans() == 0 ? 0.0 : fakturyBezKorekty / (s.Dystans() / 100000.0)) + L;
    if (!ctx.PominTankowania)
        linie << QStringLiteral("Średnie zużycie rzeczywiste;")
                         + l1(ctx.DanePaliwaCAN ? s.SrednieZuzycieLicznik()
                              : ctx.DanePaliwa  ? s.SrednieZuzyciePoziom()
                                                : 0.0)
                         + L;

    linie << QString();
    linie << QStringLiteral("Lista tankowań;Litry;Paliwo;Koszt;Waluta;Miejsce;Informacja");
    if (ctx.Faktury)
        for (const auto &f : *ctx.Faktury)
            linie << t(Robocze::DataCzasTekst(f.Data)) + sr + QString::number(f.Litry(), 'g', 15) + L
                             + sr + pole(f.Paliwo) + sr + SetneTekst(f.Koszt) + sr + pole(f.Waluta)
                             + sr + pole(f.Miejsce) + sr + pole(f.Informacja);

    const auto adres = [&](const TRekWierszSzczegolow &w) {
        return ctx.Adres ? pole(ctx.Adres(w.Dlugosc, w.Szerokosc)) : QString();
    };
    // Refuels are matched by whole days, so one on the first day before the start time is still
    // listed. The alarm search below compares exact times.
    const double dzienOd = std::floor(ctx.Od), dzienDo = std::floor(ctx.Do);
    if (!ctx.PominTankowania) {
        linie << QString();
        linie << QStringLiteral("Lista tankowań zarejestrowanych;;Licznik pojazdu;Adres");
        if (ctx.WierszeSzczegolow)
            for (const TRekWierszSzczegolow *w : *ctx.WierszeSzczegolow) {
                if (w->Rodzaj != RodzajWiersza::Tankowanie || std::floor(w->Czas) < dzienOd
                    || std::floor(w->CzasKonca) > dzienDo)
                    continue;
                linie << t(Robocze::DataCzasTekst(w->Czas)) + sr + l1(w->ZmianaPaliwa) + L + sr
                                 + QString::number(EV_ROgol_Wiersze::LicznikWiersza(*w, ctx.ZrodloLicznika) / 1000)
                                 + QStringLiteral("km") + sr + adres(*w);
            }
    }

    linie << QString();
    linie << QStringLiteral("Alarmy przekroczeń;;;Adres");
    // Returns the row with the largest value of one kind within the period, the earliest in the
    // list when several are equal. A largest value of 0 or less gives null, and the
    // "Maksymalna..." row is left out. The counts beside it come from the summary, not from these
    // rows.
    const auto najwiekszy = [&](std::int32_t rodzaj, auto wartosc) -> const TRekWierszSzczegolow * {
        const TRekWierszSzczegolow *m = nullptr;
        if (ctx.WierszeZdarzen)
            for (const auto &w : *ctx.WierszeZdarzen)
                if (w->Rodzaj == rodzaj && w->Czas >= ctx.Od && w->Czas <= ctx.Do
                    && (!m || wartosc(*w) > wartosc(*m)))
                    m = w.get();
        return m && wartosc(*m) > 0 ? m : nullptr;
    };
    linie << QStringLiteral("Ilość przekroczeń prędkości;") + QString::number(s.LiczbaAlarmowPredkosci());
    if (const TRekWierszSzczegolow *m = najwiekszy(RodzajWiersza::Predkosc,
                                                   [](const TRekWierszSzczegolow &w) { return w.Predkosc; }))
        linie << QStringLiteral("Maksymalna prędkość;") + QString::number(m->Predkosc)
                         + QStringLiteral("km/h;;") + adres(*m);
    linie << QStringLiteral("Ilość przekroczeń obrotów;") + QString::number(s.LiczbaAlarmowObrotow());
    if (const TRekWierszSzczegolow *m = najwiekszy(RodzajWiersza::Obroty,
                                                   [](const TRekWierszSzczegolow &w) { return w.Obroty; }))
        linie << QStringLiteral("Maksymalne obroty;") + QString::number(m->Obroty)
                         + QStringLiteral("rpm;;") + adres(*m);

    linie << QString();
    linie << QStringLiteral("Dzienne przebiegi");
    linie << dzienne;
}

void DziennePrzebiegi(const std::vector<TRekZdarzenie> &z, TDateTime od, TDateTime doKonca,
                      int zrodlo, QStringList &linie)
{
    using namespace EV_ROgol_Ramka;
    linie.clear();
    if (z.size() < 2)
        return;
    // The integer part of the time is the day number; it is stored in slot 0 of a day, slot 1
    // holds the total and the following slots the named columns.
    const auto dzien = [&](std::size_t i) { return std::int32_t(std::floor(z[i].Czas())); };
    QStringList naglowki{QStringLiteral("Dzień"), QStringLiteral("Razem")};
    std::vector<TDzienDlaKierowcy> dni;
    WstawDzienDlaKierowcy(dni, -1, dzien(0));
    // The distance is booked before the day is changed, so a stretch over midnight belongs wholly
    // to the earlier day: 1,000 m at 23:50 and 9,000 m at 00:10 add 8,000 m to the day of the
    // first event.
    for (std::size_t i = 1; i < z.size(); ++i) {
        const std::int64_t delta = std::int64_t(EV_ROgol_Wiersze::LicznikZdarzenia(z[i], zrodlo))
                                   - EV_ROgol_Wiersze::LicznikZdarzenia(z[i - 1], zrodlo);
        TDzienDlaKierowcy &d = dni.back();
        d[1] = std::int32_t(d[1] + delta);
        const int kolumna = IndeksNazwyDlaKierowcy(naglowki, velmo::fromCp1250(z[i - 1].NazwaOkresu()));
        // the first 98 names have a counter; a later one counts in "Razem" only
        if (kolumna < kSlotyDnia)
            d[size_t(kolumna)] = std::int32_t(d[size_t(kolumna)] + delta);
        if (dzien(i) != d[0])
            WstawDzienDlaKierowcy(dni, int(dni.size()) - 1, dzien(i));
    }
    UzupelnijDniDlaKierowcy(dni);

    QString naglowek;
    for (const QString &n : naglowki)
        naglowek += n + QLatin1Char(';');
    linie << naglowek;
    // Sums are kept in metres because each cell is cut to whole kilometres: two days of 600 m show
    // 0 and 0, but their sum shows 1.
    std::vector<std::int64_t> sumy(size_t(naglowki.size()), 0);
    const auto od0 = std::floor(od), do0 = std::floor(doKonca);
    for (const TDzienDlaKierowcy &d : dni) {
        // Days outside the period are dropped only here, after all events were counted, so a name
        // used only on such days still has its column.
        if (d[0] < od0 || d[0] > do0)
            continue;
        QString l = t(Robocze::DataTekst(d[0])) + QLatin1Char(';');
        for (qsizetype c = 1; c < naglowki.size(); ++c) {
            if (c < kSlotyDnia) {
                l += QString::number(d[size_t(c)] / 1000);
                sumy[size_t(c)] += d[size_t(c)];
            }
            // The separator is written even for a column without a counter, which keeps the cells
            // under their headings.
            l += QLatin1Char(';');
        }
        linie << l;
    }
    QString suma = QStringLiteral("Suma;");
    for (qsizetype c = 1; c < naglowki.size(); ++c) {
        if (c < kSlotyDnia)
            suma += QString::number(sumy[size_t(c)] / 1000);
        suma += QLatin1Char(';');
    }
    linie << suma;
}

bool LiniaTytulowa(const QStringList &linie, int wiersz)
{
    // The first row is a title even when the list is empty, so this test must come before the
    // range check.
    if (wiersz == 0)
        return true;
    if (wiersz < 0 || wiersz >= linie.size())
        return false;
    // The match is by part of the text, so "Lista tankowań zarejestrowanych" counts as a title
    // through "Lista tankowań".
    const QString p = EV_ROgol_Ramka::PoleLinii(linie[wiersz], 0);
    return p.contains(QStringLiteral("Lista tankowań")) || p.contains(QStringLiteral("Dzienne przebiegi"))
           || p.contains(QStringLiteral("Alarmy przekroczeń"));
}

void KomorkaDlaKierowcy(int kolumna, int wiersz, const QStringList &linie, TKomorkaDruku &k)
{
    // The cell is reset first so that nothing of a previously drawn cell remains; a row beyond the
    // list then keeps an empty text on the normal background.
    k = TKomorkaDruku{};
    k.Rozmiar = 10;
    k.Tlo = velmo::kolorRGB(255, 251, 250);
    k.Kolor = velmo::kKolorCzarny;
    if (wiersz >= 0 && wiersz < linie.size())
        k.Tekst = EV_ROgol_Ramka::PoleLinii(linie[wiersz], kolumna);
    if (LiniaTytulowa(linie, wiersz)) {
        k.Tlo = velmo::kolorRGB(242, 0, 71);
        k.Kolor = velmo::kKolorBialy;
    }
}

} // namespace EV_ROgol_Kierowca
