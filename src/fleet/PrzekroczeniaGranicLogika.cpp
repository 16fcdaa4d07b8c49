/*
 * Fetches data for a list of vehicle serials over a period and writes it as one file, either
 * joined CSV text or an XML export of each driver's stays by country. Pobierz drives both paths:
 * it builds the request lines, sends them through the callbacks in TUslugiPobierania, feeds each
 * answer to a DolaczOdpowiedz function and saves the result once at the end. In the CSV path a
 * header flag is carried from answer to answer. In the XML path the parsed stays pile up in one
 * vector, which PlikCzteryTrans then sorts, merges and prints by driver.
 */
#include "fleet/PrzekroczeniaGranicLogika.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"
#include "events/CacheDanychB.h"
#include "server/NWPomocniczeSrv.h"

#include <algorithm>

namespace velmo::przekroczenia {

namespace {

QByteArray pgOkres(const char *tag, TDateTime t)
{
    return QByteArray("<") + tag + ">" + Robocze::DataCzasTekstXML(t) + "</" + tag + ">";
}

// One line of the 4Trans file: its leading blanks, then the text.
void pgLinia(QList<QByteArray> &l, int wciecie, const QByteArray &tekst)
{
    l.append(QByteArray(wciecie, ' ') + tekst);
}

} // namespace

// Serials are joined by commas without blanks, so 5 and 7 give <SN>5,7</SN>. An empty list would
// give an empty SN element, but Pobierz sends nothing when it has no serials.
QList<QByteArray> LinieZapytaniaCSV(const std::vector<std::int32_t> &serie, TDateTime od,
                                    TDateTime do_)
{
    QByteArray sn;
    for (const std::int32_t s : serie) {
        if (!sn.isEmpty())
            sn += ',';
        sn += QByteArray::number(s);
    }
    return {QByteArrayLiteral("<ROZKAZ>GetPrzekroczeniaGranic</ROZKAZ>"), "<SN>" + sn + "</SN>",
            pgOkres("OKRESOD", od), pgOkres("OKRESDO", do_)};
}

QList<QByteArray> LinieZapytaniaXML(std::int32_t sn, TDateTime od, TDateTime do_)
{
    return {QByteArrayLiteral("<ROZKAZ>GetJazdyKierowcyPanstwa</ROZKAZ>"),
            "<SN>" + QByteArray::number(sn) + "</SN>", pgOkres("OKRESOD", od),
            pgOkres("OKRESDO", do_), QByteArrayLiteral("<ROZTRYBY>0</ROZTRYBY>")};
}

// Appends one answer's CSV lines to wynik, keeping the header line only from the first answer that
// has one. With the lines x, header, a, b, </CSV>, the first call takes header, a, b and a later
// call takes just a, b. An answer without a header line adds nothing and leaves naglowek as it
// was.
void DolaczOdpowiedzCSV(const QList<QByteArray> &odpowiedz, bool &naglowek,
                        QList<QByteArray> &wynik)
{
    qsizetype poczatek = -1;
    for (qsizetype i = 0; i < odpowiedz.size(); ++i)
        if (odpowiedz[i].contains("SN;NrRej")) {
            poczatek = i;
            break;
        }
    if (poczatek < 0)
        return;
    qsizetype koniec = odpowiedz.size(); // first line not taken
    // Searched from the end, so the last closing line counts. Without one, everything up to the
    // end of the answer is taken.
    for (qsizetype i = odpowiedz.size() - 1; i > poczatek; --i)
        if (odpowiedz[i].contains("</CSV>")) {
            koniec = i;
            break;
        }
    if (naglowek)
        ++poczatek;
    naglowek = true;
    for (qsizetype i = poczatek; i < koniec; ++i)
        wynik.append(odpowiedz[i]);
}

// Each line with a K value gives one stay, read from its ";"-separated fields 0, 1, 3 and 4; field
// 2 is not used. idPojazdu comes from the caller, since one request covers one vehicle.
void DolaczOdpowiedzXML(const QList<QByteArray> &odpowiedz, std::int32_t idPojazdu,
                        std::vector<TPobytKierowcy> &pobyty)
{
    for (const QByteArray &linia : odpowiedz) {
        QByteArray v;
        if (!ObslXML::WartoscZnacznika(linia, "K", v))
            continue;
        TPobytKierowcy p;
        p.idKierowcy = Robocze::PoleTekstu(v, 0, ';').toInt();
        p.kraj = Robocze::PoleTekstu(v, 1, ';');
        p.od = Robocze::TekstXMLNaDataCzas(Robocze::PoleTekstu(v, 3, ';'));
        p.do_ = Robocze::TekstXMLNaDataCzas(Robocze::PoleTekstu(v, 4, ';'));
        p.idPojazdu = idPojazdu;
        // A driver id that is not a number becomes 0 through toInt, so this test drops such lines
        // too, along with stays lacking a country or either time.
        if (p.idKierowcy != 0 && !p.kraj.isEmpty() && p.od > 0 && p.do_ > 0)
            pobyty.push_back(std::move(p));
    }
}

// The match is exact, including letter case. An empty result means the country has no code here,
// and PlikCzteryTrans leaves such stays out.
QByteArray KodKraju(const QByteArray &nazwa)
{
    const QString n = fromCp1250(nazwa);
    static const std::vector<std::pair<QString, QByteArray>> kody
            = {{QStringLiteral("Francja"), "F"},    {QStringLiteral("Niemcy"), "D"},
               {QStringLiteral("Norwegia"), "N"},   {QStringLiteral("Austria"), "A"},
               {QStringLiteral("Włochy"), "I"},     {QStringLiteral("Wlochy"), "I"},
               {QStringLiteral("Holandia"), "NL"},  {QStringLiteral("Luksemburg"), "L"},
               {QStringLiteral("Finlandia"), "FIN"}};
    for (const auto &[k, kod] : kody)
        if (k == n)
            return kod;
    return {};
}

// Works in a single pass, so the "&" of an inserted entity is not escaped again. Quotes stay as
// they are, which suits element text but not attribute values.
QByteArray EscapujXML(const QByteArray &tekst)
{
    QByteArray w;
    w.reserve(tekst.size());
    for (const char c : tekst) {
        if (c == '&')
            w += "&amp;";
        else if (c == '<')
            w += "&lt;";
        else if (c == '>')
            w += "&gt;";
        else
            w += c;
    }
    return w;
}

// The first word becomes imie and the rest, with its blanks removed, nazwisko: "Jan Nowak Kowalski
// T" gives "Jan" and "NowakKowalski". A name without a blank goes wholly to imie. The name is
// taken by value, so cutting the ending leaves the caller's string alone.
void RozdzielNazwe(QString nazwa, QString &imie, QString &nazwisko)
{
    if (nazwa.endsWith(QLatin1String(" T")))
        nazwa.chop(2);
    const qsizetype spacja = nazwa.indexOf(QLatin1Char(' '));
    imie = spacja < 0 ? nazwa : nazwa.left(spacja);
    nazwisko.clear();
    if (spacja >= 0)
        for (const QChar c : nazwa.mid(spacja + 1))
            if (c != QLatin1Char(' '))
                nazwisko += c;
}

QByteArray PlikCzteryTrans(std::vector<TPobytKierowcy> pobyty,
                           const std::function<QString(std::int32_t, std::int32_t)> &nazwaKierowcy)
{
    // The grouping below relies on this order: a driver's stays must be adjacent and run by start
    // time, even when they came from different vehicles. Stays with equal starts keep the order in
    // which they were received.
    std::stable_sort(pobyty.begin(), pobyty.end(),
                     [](const TPobytKierowcy &a, const TPobytKierowcy &b) {
                         if (a.idKierowcy != b.idKierowcy)
                             return a.idKierowcy < b.idKierowcy;
                         return a.od < b.od;
                     });
    QList<QByteArray> l;
    l.append(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    l.append(QByteArrayLiteral("<Eksport>"));
    pgLinia(l, 2, "<TRozListaKierowca type=\"TSysListaKierowca\">");
    for (std::size_t i = 0; i < pobyty.size();) {
        std::size_t j = i;
        while (j < pobyty.size() && pobyty[j].idKierowcy == pobyty[i].idKierowcy)
            ++j;
        // neighbours in one country first, then only the coded countries
        std::vector<TPobytKierowcy> grupa;
        // Merging runs before uncoded countries are dropped, so that a stay in one of them still
        // separates its neighbours. Niemcy 8-10, Niemcy 10-12, Polska 12-14, Niemcy 14-16 becomes
        // Niemcy 8-12 and 14-16; dropping Polska first would have joined them into 8-16.
        for (std::size_t k = i; k < j; ++k) {
            if (!grupa.empty() && grupa.back().kraj == pobyty[k].kraj)
                grupa.back().do_ = pobyty[k].do_;
            else
                grupa.push_back(pobyty[k]);
        }
        std::vector<std::pair<TPobytKierowcy, QByteArray>> wpisy;
        for (const TPobytKierowcy &p : grupa)
            if (QByteArray kod = KodKraju(p.kraj); !kod.isEmpty())
                wpisy.emplace_back(p, kod);
        // Both values must be read before i moves on, because j may already be the end of the
        // vector. Moving i ahead of the continue below is what lets the loop get past a driver
        // without coded stays.
        const std::int32_t id = pobyty[i].idKierowcy;
        const std::int32_t pojazd = pobyty[i].idPojazdu;
        i = j;
        if (wpisy.empty())
            continue;
        QString imie, nazwisko;
        // The name is looked up with the vehicle of the driver's earliest stay. Without a callback
        // both name elements are written empty.
        RozdzielNazwe(nazwaKierowcy ? nazwaKierowcy(pojazd, id) : QString(), imie, nazwisko);
        pgLinia(l, 5, "<TSysKierowca type=\"TSysKierowca\">");
        pgLinia(l, 8, "<imie>" + EscapujXML(toCp1250(imie)) + "</imie>");
        pgLinia(l, 8, "<nazwisko>" + EscapujXML(toCp1250(nazwisko)) + "</nazwisko>");
        pgLinia(l, 8,
                "<FSysListaDefinicjaImportuWartosc type=\"TSysListaDefinicjaImportuWartosc\">");
        pgLinia(l, 11, "<TSysDefinicjaImportuWartosc type=\"TSysDefinicjaImportuWartosc\">");
        pgLinia(l, 14, "<wartosc>" + QByteArray::number(id) + "</wartosc>");
        pgLinia(l, 14, "<SysDefinicjaImportu type=\"TSysDefinicjaImportu\">");
        pgLinia(l, 17, "<nazwa>VELMO</nazwa>");
        pgLinia(l, 14, "</SysDefinicjaImportu>");
        pgLinia(l, 11, "</TSysDefinicjaImportuWartosc>");
        pgLinia(l, 8, "</FSysListaDefinicjaImportuWartosc>");
        pgLinia(l, 8, "<FRozListaOdcinekZagr type=\"TRozListaOdcinekZagr\">");
        for (const auto &[p, kod] : wpisy) {
            pgLinia(l, 11, "<TRozOdcinekZagr type=\"TRozOdcinekZagr\">");
            pgLinia(l, 14, "<data_od>" + Robocze::DataCzasTekst(p.od) + "</data_od>");
            pgLinia(l, 14, "<data_do>" + Robocze::DataCzasTekst(p.do_) + "</data_do>");
            pgLinia(l, 14, "<SysPanstwo type=\"TSysPanstwo\">");
            pgLinia(l, 17, "<sam>" + EscapujXML(kod) + "</sam>");
            pgLinia(l, 14, "</SysPanstwo>");
            pgLinia(l, 11, "</TRozOdcinekZagr>");
        }
        pgLinia(l, 8, "</FRozListaOdcinekZagr>");
        pgLinia(l, 5, "</TSysKierowca>");
    }
    pgLinia(l, 2, "</TRozListaKierowca>");
    l.append(QByteArrayLiteral("</Eksport>"));
    return PolaczLinie(l);
}

// Every line, the last one included, ends in CR LF; an empty list gives empty bytes.
QByteArray PolaczLinie(const QList<QByteArray> &linie)
{
    QByteArray w;
    for (const QByteArray &l : linie)
        w += l + "\r\n";
    return w;
}

QString TekstBleduKomunikacji(int pojazdy)
{
    return QStringLiteral("Błąd w komunikacji. Nie pobrano danych dla ") + QString::number(pojazdy)
           + QStringLiteral(" pojazdów");
}

// The cache pointer is tested at each call, not when the callbacks are set up, so the cache may
// appear or vanish in between. Without it the vehicle id is 0 and the driver's name empty.
TUslugiPobierania TUslugiPobierania::Programu()
{
    TUslugiPobierania u;
    u.wyslij = [](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        return NWPomocniczeSrv::WyslijRozkaz(linie, odp);
    };
    u.idPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    };
    u.nazwaKierowcy = [](std::int32_t pojazd, std::int32_t kierowca) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(pojazd, kierowca) : QString();
    };
    u.zapiszPlik = [](const QString &plik, const QByteArray &dane, QString *blad) {
        return Robocze::ZapiszPlikCaly(plik, dane, blad);
    };
    return u;
}

// wyslij and zapiszPlik must be set, as they are called without a test; the other callbacks and
// postep may be empty.
TWynikPobrania Pobierz(const TZadanie &z, const TUslugiPobierania &u,
                       const std::function<void(int)> &postep)
{
    TWynikPobrania w;
    int licznik = 0;
    QByteArray plik;
    if (!z.xml) {
        QList<QByteArray> wynik;
        bool naglowek = false;
        for (std::size_t i = 0; i < z.serie.size(); i += kSeriiNaZapytanie) {
            // The upper bound is cut to the list's size, so the last batch may be shorter: with
            // batches of 10, 25 serials would go out as 10, 10 and 5.
            const std::vector<std::int32_t> paczka(
                    z.serie.begin() + std::ptrdiff_t(i),
                    z.serie.begin()
                            + std::ptrdiff_t(std::min(z.serie.size(), i + kSeriiNaZapytanie)));
            QList<QByteArray> odp;
            ++w.zapytania;
            if (u.wyslij(LinieZapytaniaCSV(paczka, z.od, z.do_), odp) != 0) {
                // One failed request costs the whole batch, so all its vehicles are counted, and
                // the run goes on with the next batch.
                w.nieudanePojazdy += int(paczka.size());
                continue;
            }
            DolaczOdpowiedzCSV(odp, naglowek, wynik);
            licznik += kSeriiNaZapytanie;
            if (postep)
                postep(licznik);
        }
        plik = PolaczLinie(wynik);
    } else {
        std::vector<TPobytKierowcy> pobyty;
        for (const std::int32_t sn : z.serie) {
            // A serial of zero or less ends the list here; the ones after it are not requested.
            if (sn <= 0)
                break;
            QList<QByteArray> odp;
            ++w.zapytania;
            if (u.wyslij(LinieZapytaniaXML(sn, z.od, z.do_), odp) != 0) {
                ++w.nieudanePojazdy;
                continue;
            }
            DolaczOdpowiedzXML(odp, u.idPojazduZSN ? u.idPojazduZSN(sn) : 0, pobyty);
            ++licznik;
            if (postep)
                postep(licznik);
        }
        plik = PlikCzteryTrans(std::move(pobyty), u.nazwaKierowcy);
    }
    // Reached even when requests failed, so zapisano speaks only of the write, while
    // nieudanePojazdy tells how many vehicles are missing from the file.
    w.zapisano = u.zapiszPlik(z.plik, plik, &w.bladZapisu);
    return w;
}

} // namespace velmo::przekroczenia
