#include "ecodriving/eco/PanelPodsumowaniaEco.h"

#include "ecodriving/eco/ObrazyEco.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/ObslEcoDriving3.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace PanelPodsumowaniaEco {

namespace {

TLiniaPanelu liniaPaneluPods(QString nazwa, double wiersza, double grupy)
{
    TLiniaPanelu l;
    l.Nazwa = std::move(nazwa);
    l.Wiersza = wiersza;
    l.Grupy = grupy;
    l.TekstWiersza = TekstLiczby(wiersza);
    l.TekstGrupy = TekstLiczby(grupy);
    l.KolorWiersza = KolorWzgledemGrupy(wiersza, grupy);
    return l;
}

// A parameter's name at the left of its line. The face in use may be wider than the one the
// panel was laid out for: a name that would run into the row's points is written smaller, on the
// same baseline.
void nazwaLiniiPods(QPainter &p, int y, const QString &nazwa)
{
    const QFont f = p.font();
    QFont mniejsza = f;
    while (mniejsza.pointSize() > 8
           && QFontMetrics(mniejsza, p.device()).horizontalAdvance(nazwa) > kXWiersza - 10)
        mniejsza.setPointSize(mniejsza.pointSize() - 1);
    const int obnizenie
            = QFontMetrics(f, p.device()).ascent() - QFontMetrics(mniejsza, p.device()).ascent();
    p.setFont(mniejsza);
    PodsumowanieEco::TekstPodsumowania(p, 1, y + obnizenie, nazwa);
    p.setFont(f);
}

// One line: the band (none for the white last line), the name at the left, the row's figure at
// 450 in its colour and the group's at 600 in blue.
void liniaPods(QPainter &p, int y, const QColor &pas, const TLiniaPanelu &l)
{
    if (pas.isValid())
        p.fillRect(QRect(1, y, kSzerokosc - 1, kWysokoscPasa), pas);
    p.setPen(Qt::black);
    nazwaLiniiPods(p, y, l.Nazwa);
    p.setPen(l.KolorWiersza);
    PodsumowanieEco::TekstPodsumowania(p, kXWiersza, y, l.TekstWiersza);
    p.setPen(kGrupa);
    PodsumowanieEco::TekstPodsumowania(p, kXGrupy, y, l.TekstGrupy);
}

} // namespace

double PunktyGrupy(const ListaWierszyEco &wiersze, int k)
{
    double suma = 0;
    int n = 0;
    for (const auto &w : wiersze) {
        const TParametrEco &p = w->Parametr(k);
        if (p.Wartosc == TParametrEco::kBrak)
            continue;
        suma += p.Punkty;
        ++n;
    }
    return n > 0 ? suma / n : 0;
}

QString TekstLiczby(double x)
{
    return x < 0 ? QStringLiteral("-") : OcenaEco::TekstOceny(x);
}

QColor KolorWzgledemGrupy(double wiersza, double grupy)
{
    return wiersza > grupy ? kPowyzej : kPonizej;
}

const QImage *ObrazTrendu(const TRekWybPojazd &r)
{
    if (!(r.PoprzedniaOcena > 0))
        return nullptr;
    return &ObrazyEco::ObrazTrendu(r.PoprzedniaOcena, r.Ocena);
}

TZawartoscPanelu Zawartosc(const TRekWybPojazd &r, const ListaWierszyEco &wiersze,
                           double sredniaGrupy)
{
    TZawartoscPanelu z;
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        z.Parametry[std::size_t(k - 1)]
                = liniaPaneluPods(TOObslEcoDriving3::NazwaWskaznika(k), r.Parametr(k).Punkty,
                                  PunktyGrupy(wiersze, k));
    z.Ocena = liniaPaneluPods(QStringLiteral("Ocena"), r.Ocena, sredniaGrupy);
    return z;
}

void RysujPanel(QPaintDevice &obraz, const TRekWybPojazd &r, const TZawartoscPanelu &z)
{
    QPainter p(&obraz);
    p.fillRect(QRect(0, 0, obraz.width(), obraz.height()), Qt::white);

    p.setFont(PodsumowanieEco::CzcionkaPodsumowania(22));
    p.setPen(Qt::black);
    const int szerokosc = p.fontMetrics().horizontalAdvance(r.Nazwa);
    const int lewa = (kSzerokosc - szerokosc) / 2;
    PodsumowanieEco::TekstPodsumowania(p, lewa, 0, r.Nazwa);
    if (const QImage *trend = ObrazTrendu(r))
        p.drawImage(QPoint(lewa + szerokosc + 5, 9), *trend);

    // the same words for vehicles and drivers
    p.setFont(PodsumowanieEco::CzcionkaPodsumowania(20, true));
    PodsumowanieEco::TekstPodsumowania(p, 1, kGoraNaglowka, QStringLiteral("Szczegóły oceny"));
    PodsumowanieEco::TekstPodsumowania(p, 420, kGoraNaglowka, QStringLiteral("Kierowca"));
    PodsumowanieEco::TekstPodsumowania(p, 560, kGoraNaglowka, QStringLiteral("Śr. grupy"));

    p.setFont(PodsumowanieEco::CzcionkaPodsumowania(14, true));
    for (int n = 1; n <= TRekWybPojazd::kParametry; ++n)
        liniaPods(p, kGoraParametrow + kKrokParametrow * (n - 1),
                  n % 2 == 1 ? kPasNieparzysty : kPasParzysty, z.Parametry[std::size_t(n - 1)]);
    liniaPods(p, kGoraOceny, QColor(), z.Ocena);
}

int MiejsceWRankingu(const PodsumowanieEco::TListaRankingu &lista, const TRekWybPojazd *r)
{
    const auto it = std::find(lista.begin(), lista.end(), r);
    return it == lista.end() ? 0 : int(it - lista.begin()) + 1;
}

void UstawZnaczniki(TWykresEco &chPods, const PodsumowanieEco::TListaRankingu &lista,
                    const TRekWybPojazd &r)
{
    if (lista.empty())
        return;
    if (chPods.Serie.size() < 4)
        chPods.Serie.resize(4);
    const double n = double(lista.size());
    const double k = MiejsceWRankingu(lista, &r);
    const double b = lista.front()->Ocena;
    auto punkt = [](double x, double y, const QColor &kolor) {
        TPunktSeriiEco p;
        p.X = x;
        p.Y = y;
        p.Kolor = kolor;
        return p;
    };
    // the row's level across the chart, a line up its bar to the best total, a point at the top
    chPods.Serie[1] = {punkt(0, r.Ocena, kGrupa), punkt(n, r.Ocena, kGrupa)};
    chPods.Serie[2] = {punkt(k, 0, kGrupa), punkt(k, b, Qt::black)};
    chPods.Serie[3] = {punkt(k, b, kZnacznik)};
    chPods.StalaOsX = true;
    chPods.OsXOd = 0;
    chPods.OsXDo = n;
    // the left axis reaches half a point above the best total, so that the point at the top of
    // the row's line shows whole, and down to the row's level when that lies below 0
    chPods.StalyZakres = true;
    chPods.OsOd = std::min(0.0, r.Ocena);
    chPods.OsDo = b + 0.5;
    ++chPods.Wersja;
}

TRekWybPojazd *WierszONazwie(const ListaWierszyEco &wiersze, const QString &nazwa)
{
    for (const auto &w : wiersze)
        if (w->Nazwa == nazwa)
            return w.get();
    return nullptr;
}

bool PokazNaPodsumowaniu(TRaportEcoDriving3Dane &dane, TRekWybPojazd *wiersz)
{
    if (dane.Zajety || !wiersz)
        return false;
    dane.PojazdPodsumowania = wiersz;
    if (dane.ImPodsPoj.size() != PodsumowanieEco::kImPodsPoj.size())
        dane.ImPodsPoj = PodsumowanieEco::NowyObraz(PodsumowanieEco::kImPodsPoj.size());
    RysujPanel(dane.ImPodsPoj, *wiersz, Zawartosc(*wiersz, dane.Wiersze, dane.SredniaGrupy));
    UstawZnaczniki(dane.chPods, dane.ListaRankingu, *wiersz);
    return true;
}

} // namespace PanelPodsumowaniaEco
