#include "agriculture/Qarn_LiczPokrycie.h"

#include "agriculture/ExcLog.h"
#include "agriculture/Funkcje.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "events/PasekPostepuNowy.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

namespace Qarn_LiczPokrycie {

namespace {

constexpr double kPokrycieMaxDni = 5;
constexpr double kPokrycieOknoGrupy = 31;

int pokrycieNr(const std::vector<TPobytPokrycia> &pobyty, std::size_t i)
{
    return pobyty[i].Nr > 0 ? pobyty[i].Nr : int(i) + 1;
}

} // namespace

double LiczbaZKropka(const QByteArray &tekst)
{
    return Qarn_Funkcje::TekstNaLiczbe(QString::fromLatin1(tekst));
}

QString FolderLogu(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder
                                                                 : folder + QLatin1Char('/');
}

double NaHektar(double powierzchnia, double wartosc)
{
    return powierzchnia == 0 ? 0 : wartosc / powierzchnia;
}

std::vector<TRekListaZapSerw> ZbudujZapytaniaPokrycia(const std::vector<TPobytPokrycia> &pobyty,
                                                      const TOpcjePokrycia &opcje)
{
    std::vector<TRekListaZapSerw> grupy;
    for (std::size_t i = 0; i < pobyty.size(); ++i) {
        const TPobytPokrycia &p = pobyty[i];
        const int n = pokrycieNr(pobyty, i);
        const TDateTime s = p.Czas, e = p.Czas + p.CzasTrwania;
        // a stay of more than 5 whole days is never sent
        if (std::trunc(e - s) > kPokrycieMaxDni)
            continue;
        if (p.Ruch == 0 && !opcje.ZeroweDystanse)
            continue;
        if (grupy.empty() || s > grupy.back().StartOtwierajacego + kPokrycieOknoGrupy
            || (opcje.GrupaNaPojazd && p.IdPojazdu != grupy.back().IdPojazdu)) {
            TRekListaZapSerw g;
            g.IdPojazdu = p.IdPojazdu;
            g.StartOtwierajacego = s;
            grupy.push_back(std::move(g));
        }
        TRekListaZapSerw &g = grupy.back();
        const std::int32_t a = p.Wynik ? p.Wynik->A : p.A, b = p.Wynik ? p.Wynik->B : p.B;
        g.Tekst += "<WYLICZ>" + QByteArray::number(n) + ';' + QByteArray::number(p.IdPojazdu)
                   + ';' + QByteArray::number(a) + ';' + QByteArray::number(b) + ';'
                   + QByteArray::number(p.IdPola) + ';' + Robocze::DataCzasTekstXML(s) + ';'
                   + Robocze::DataCzasTekstXML(e) + "</WYLICZ>\r\n";
        if (s < g.NajwczesniejszyStart)
            g.NajwczesniejszyStart = s;
        if (e > g.NajpozniejszyKoniec)
            g.NajpozniejszyKoniec = e;
    }
    return grupy;
}

QByteArray TekstZapytania(const TRekListaZapSerw &grupa, const QByteArray &idSesji)
{
    QByteArray t;
    ObslXML::DodajLinie(t, QByteArray("<IDSESJI>" + idSesji + "</IDSESJI>"));
    ObslXML::DodajLinie(t, "<ROZKAZ>QarnLiczPokrycie2</ROZKAZ>");
    ObslXML::DodajLinie(t, QByteArray("<OKRESOD>"
                                      + Robocze::DataCzasTekstXML(std::floor(grupa.NajwczesniejszyStart))
                                      + "</OKRESOD>"));
    ObslXML::DodajLinie(t, QByteArray("<OKRESDO>"
                                      + Robocze::DataCzasTekstXML(std::floor(grupa.NajpozniejszyKoniec) + 1)
                                      + "</OKRESDO>"));
    // the lines themselves end with CR LF each
    QByteArray linie = grupa.Tekst;
    if (linie.endsWith("\r\n"))
        linie.chop(2);
    ObslXML::DodajLinie(t, linie);
    return t;
}

int WyslijLiczPokrycie(const std::vector<TPobytPokrycia> &pobyty, const TOpcjePokrycia &opcje,
                       const TKanalPokrycia &kanal, QByteArray &odpowiedz)
{
    int wynik = kStatusNicDoWyslania;
    try {
        const std::vector<TRekListaZapSerw> grupy = ZbudujZapytaniaPokrycia(pobyty, opcje);
        if (grupy.empty())
            return kStatusNicDoWyslania;
        if (kanal.UstawLiczbeKrokow)
            kanal.UstawLiczbeKrokow(int(grupy.size()));
        for (const TRekListaZapSerw &g : grupy) {
            if (!g.Tekst.isEmpty() && g.NajwczesniejszyStart != 1.7e308
                && g.NajpozniejszyKoniec != -657434.0) {
                QByteArray tekst = TekstZapytania(g, kanal.IdSesji ? kanal.IdSesji() : QByteArray());
                TOdpowiedzPOST w = kanal.Wyslij(tekst);
                if (!w.Wyslane) {
                    wynik = kStatusNieWyslane;
                } else {
                    if (w.Status == kStatusSesja) {
                        if (kanal.ZalogujPonownie)
                            kanal.ZalogujPonownie();
                        ObslXML::PodmienIdSesji(tekst, kanal.IdSesji ? kanal.IdSesji() : QByteArray());
                        w = kanal.Wyslij(tekst);
                        if (!w.Wyslane)
                            w.Status = kStatusSesja;
                    }
                    if (w.Status == kStatusOK) {
                        odpowiedz += w.Tresc;
                        wynik = kStatusOK;
                    } else {
                        wynik = w.Status;
                    }
                }
            }
            if (kanal.Krok && kanal.Krok()) {
                wynik = kStatusAnulowane;
                break;
            }
        }
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(Qarn_LiczPokrycie::FolderLogu(kanal.FolderLogu), QStringLiteral("Excn.log"), e);
        wynik = kStatusWyjatek;
    } catch (...) {
        Qarn_ExcLog::ZapiszWyjatek(Qarn_LiczPokrycie::FolderLogu(kanal.FolderLogu), QStringLiteral("Excn.log"),
                                   QStringLiteral("Nieznany wyjątek (QarnLiczPokrycie2)"));
        wynik = kStatusWyjatek;
    }
    return wynik;
}

void BlokiWyniku(const QByteArray &odpowiedz,
                 const std::function<void(int nr, double grObsPokr, double dyst)> &blok)
{
    QList<QByteArray> linie = odpowiedz.split('\n');
    for (QByteArray &l : linie)
        if (l.endsWith('\r'))
            l.chop(1);
    int start = 0, zamkniecie = 0;
    QList<QByteArray> b;
    while (start < linie.size() && ObslXML::NastepnyBlok(linie, "WYNIK", b, start, zamkniecie)) {
        start = zamkniecie + 1;
        int nr = -1;
        double g = 0, d = 0;
        for (const QByteArray &l : b) {
            QByteArray tag, wartosc;
            if (!ObslXML::RozbierzLinie(l, tag, wartosc))
                continue;
            if (tag == "NR") {
                bool ok = false;
                nr = wartosc.trimmed().toInt(&ok);
                if (!ok)
                    nr = -1;
            } else if (tag == "GrObsPokr") {
                g = LiczbaZKropka(wartosc);
            } else if (tag == "Dyst") {
                d = LiczbaZKropka(wartosc);
            }
        }
        blok(nr, g, d);
    }
}

TWynikPola PoliczWynikPola(std::int32_t szerokosc, double dyst, double grObsPokr, double powBrutto,
                           double powNetto, bool wynikBezDystansu)
{
    TWynikPola w;
    if (!(powBrutto > 0 && powNetto > 0 && (wynikBezDystansu || dyst > 0)))
        return w;
    w.Jest = true;
    // centimetres x kilometres / 1000 = hectares
    const double a = szerokosc == -1 ? 0 : szerokosc * dyst / 1000;
    w.PowPrzyrzadu = a;
    w.ProcentBez = std::min(100.0, a * 10000 * 100 / powBrutto);
    w.ProcentZ = std::min(100.0, a * 10000 * 100 / powNetto);
    w.Efektywnosc = grObsPokr / 10000 > 0 ? std::min(100.0, a * 100 / (grObsPokr / 10000)) : 0;
    return w;
}

void CzytajWynikPokrycia(const std::vector<TPobytPokrycia> &pobyty, const QByteArray &odpowiedz,
                         const TOpcjePokrycia &opcje)
{
    // NR names the stay by the position it was sent under
    std::unordered_map<int, std::size_t> wgNr;
    wgNr.reserve(pobyty.size());
    for (std::size_t i = 0; i < pobyty.size(); ++i)
        wgNr.emplace(pokrycieNr(pobyty, i), i);
    BlokiWyniku(odpowiedz, [&](int nr, double g, double d) {
        if (nr < 1 || nr > int(pobyty.size()))
            return;
        const auto it = wgNr.find(nr);
        if (it == wgNr.end() || !pobyty[it->second].Wynik)
            return;
        TRekRolPodsumowanie &w = *pobyty[it->second].Wynik;
        w.JestWynik = 0;
        w.Wyliczone = 0;
        w.PowPokryta = g;
        w.Dystans = d;
        const TWynikPola r
                = PoliczWynikPola(w.Szerokosc, d, g, w.PowBrutto, w.PowNetto, opcje.WynikBezDystansu);
        if (!r.Jest)
            return;
        w.JestWynik = 1;
        w.PowPrzyrzadu = r.PowPrzyrzadu;
        w.ProcentBez = r.ProcentBez;
        w.ProcentZ = r.ProcentZ;
        w.Wyliczone = 1;
        const double a = r.PowPrzyrzadu;
        const TGRekEV_PodsumowanieOgolne &s = w.Podsumowanie;
        w.DystansNaHa = NaHektar(a, d);
        w.PaliwoCANNaHa = NaHektar(a, s.ZuzycieLicznik());
        w.SrednieCANNaHa = NaHektar(a, s.SrednieZuzycieLicznik());
        w.PaliwoNaHa = NaHektar(a, s.ZuzyciePoziom());
        w.SrednieNaHa = NaHektar(a, s.SrednieZuzyciePoziom());
        w.Efektywnosc = r.Efektywnosc;
        w.Zapas = 0;
    });
}

QString TekstStatusu(int status, const TOpcjePokrycia &opcje)
{
    switch (status) {
    case kStatusOK:
    case kStatusNicDoWyslania:
        return {};
    case kStatusSesja:
        return QStringLiteral("Błąd autoryzacji");
    case kStatusNieWyslane:
        return QStringLiteral("Błąd podczas zapytania do serwera");
    case kStatusAnulowane:
        if (opcje.CichyPrzyAnulowaniu)
            return {};
        break;
    default:
        break;
    }
    return QStringLiteral("Nieznany");
}

TKanalPokrycia KanalSerwera(velmo::HttpConnection &polaczenie, const QString &folderLogu,
                            TODostepXML *dostep)
{
    polaczenie.setContentType("text/html");
    polaczenie.setAccept("text/html, */*");
    polaczenie.setTransferTimeout(30000);
    polaczenie.setUserAgent(velmo::HttpConnection::kProtocolUserAgent);
    TKanalPokrycia k;
    velmo::HttpConnection *c = &polaczenie;
    const auto sesja = [dostep] { return dostep ? dostep : ODostepXML; };
    k.Wyslij = [c, sesja](const QByteArray &tekst) {
        TOdpowiedzPOST o;
        TODostepXML *d = sesja();
        if (!d)
            return o;
        const velmo::HttpResult r = c->post(d->AdresXML(), tekst);
        o.Wyslane = r.sent;
        o.Status = r.status;
        o.Tresc = r.body;
        // a failed post drops the connection: the next group opens a new one
        if (!r.sent)
            c->closeConnections();
        return o;
    };
    k.IdSesji = [sesja] {
        TODostepXML *d = sesja();
        return d ? d->IdSesji() : QByteArray();
    };
    k.ZalogujPonownie = [sesja] {
        if (TODostepXML *d = sesja())
            d->ZalogujPonownie();
    };
    k.UstawLiczbeKrokow = [](int n) {
        if (OProgressBar)
            OProgressBar->UstawLiczbeKrokow(n);
    };
    k.Krok = [] {
        if (OProgressBar)
            OProgressBar->Krok();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return OProgressBar && OProgressBar->Anulowany;
    };
    k.FolderLogu = folderLogu;
    return k;
}

} // namespace Qarn_LiczPokrycie
