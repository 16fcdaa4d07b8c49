// A tractor's week in its cache: on working days it leaves the farm yard, works a field for a few
// hours at low speed with the terminal's status set, and comes back; the weekend stays in the yard.
#include "agriculture/ui/EksploatacjaMaszynShots.h"

#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoSzczegoly.h"
#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "agriculture/ui/EV_RaportOgRolnictwoAkcje.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWydruk.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "events/EV_Odczyt.h"
#include "events/ui/PasekPostepuNowyOkno.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <QFile>

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <memory>
#include <vector>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace machine_operation_shots {

constexpr std::int32_t kSN = 62101;
constexpr std::int32_t kId = 81;
constexpr std::int32_t kPole[] = {501, 502, 503};

using R = TRekZdarzenie;

std::vector<R> tydzien(int firstDay, int days)
{
    std::vector<R> out;
    std::int32_t odo = 3'412'000;
    auto add = [&](double t, int area, int v, double lon, double lat) -> R & {
        R r;
        r.UstawSN(kSN);
        r.UstawCzas(t);
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawDlugosc(lon);
        r.UstawSzerokosc(lat);
        r.UstawGPS(96);
        r.UstawPredkosc(v);
        r.UstawVMax(v);
        r.UstawPaliwo(210.0 - (odo - 3'412'000) * 0.0009);
        r.UstawFlage1(R::F1_Kraj, true);
        if (area > 0)
            r.UstawObszar(1, area);
        out.push_back(r);
        return out.back();
    };
    for (int d = 0; d < days; ++d) {
        const double day = firstDay + d;
        const int dow = dayOfWeek(day); // 1 Sunday .. 7 Saturday
        add(day + 5.0 / 24, 0, 0, 19.210, 50.120);
        if (dow == 1 || dow == 7)
            continue;
        const int pole = kPole[d % 3];
        const int start = 6 * 60 + 30 + (d * 11) % 40;
        const int dojazd = 14 + d % 5, praca = 150 + (d * 37) % 90;
        int m = start;
        // the drive out
        R &s = add(day + m / 1440.0, 0, 0, 19.210, 50.120);
        s.UstawWejscia(1);
        s.UstawFlagi2(1);
        s.UstawFlage1(R::F1_StanJazdy, true);
        s.UstawFlage1(R::F1_Jazda, true);
        s.UstawFlage1(R::F1_Kodowane, true);
        s.UstawKodZdarzenia(900);
        s.UstawTekstZdarzenia(QByteArray("Dojazd"));
        for (int k = 1; k <= dojazd; ++k) {
            odo += 380 + (k * 17) % 90;
            add(day + (m + k) / 1440.0, 0, 24 + k % 9, 19.210 + k * 0.002, 50.120).UstawWejscia(1);
        }
        m += dojazd;
        // on the field
        R &w = add(day + m / 1440.0 + 3.0 / 86400, pole, 9, 19.240, 50.121);
        w.UstawWejscia(1);
        w.UstawFlage1(R::F1_ZmianaObszaru, true);
        w.UstawFlage1(R::F1_Kodowane, true);
        w.UstawKodZdarzenia(900);
        w.UstawTekstZdarzenia(QByteArray("Praca"));
        for (int k = 1; k <= praca; k += 3) {
            odo += 240 + (k * 7) % 60;
            add(day + (m + k) / 1440.0, pole, 7 + k % 5, 19.240 + (k % 20) * 0.0003,
                50.121 + (k / 20) * 0.0004)
                    .UstawWejscia(1);
        }
        m += praca;
        R &e = add(day + m / 1440.0 + 5.0 / 86400, 0, 18, 19.240, 50.121);
        e.UstawWejscia(1);
        e.UstawFlage1(R::F1_ZmianaObszaru, true);
        e.UstawFlage1(R::F1_Kodowane, true);
        e.UstawKodZdarzenia(900);
        e.UstawTekstZdarzenia(QByteArray("Powr\xf3t"));
        for (int k = 1; k <= dojazd; ++k) {
            odo += 380 + (k * 17) % 90;
            add(day + (m + k) / 1440.0, 0, 24 + k % 9, 19.240 - k * 0.002, 50.120).UstawWejscia(1);
        }
        m += dojazd + 1;
        R &k = add(day + m / 1440.0, 0, 0, 19.210, 50.120);
        k.UstawFlagi2(1);
        k.UstawFlage1(R::F1_StanJazdy, true);
        add(day + 20.0 / 24, 0, 0, 19.210, 50.120);
    }
    return out;
}

TOQarn_EV_RaportOgRolnictwo *raport(const QString &strona)
{
    TDanePojazdu v;
    v.Id = kId;
    v.SN = kSN;
    v.Nazwa = QStringLiteral("Ciągnik Zetor Proxima 100");
    const bool podsumowanie = strona == QStringLiteral("Podsumowanie");
    if (podsumowanie) {
        // a farm machine with named inputs: the ignition (input 16 read as input 1), a plough
        // with its raised state, a seeder whose off state is the device's plain name
        v.TP1 = 14;
        auto sygnaly = std::make_shared<TOBXML_SygnalyPoj>();
        const auto wejscie = [&](int idn, const char *wl, const char *wyl) {
            auto r = std::make_unique<TRekSygnalyPoj>();
            r->SN = kSN;
            r->RJ = 1;
            r->IDN = idn;
            r->O0 = r->O1 = -1;
            r->N0 = QString::fromUtf8(wl);
            r->N1 = QString::fromUtf8(wyl);
            sygnaly->Dodaj(std::move(r));
        };
        wejscie(2, "Pług", "Pług podniesiony");
        wejscie(3, "Siewnik", "Wejście 3");
        wejscie(16, "Zapłon", "Postój");
        ::glowny::TabelaSygnalowPoj = sygnaly;
    }
    auto zrodlo = std::make_shared<ListaPojazdowZrodlo>(std::vector<TDanePojazdu>{v});
    zrodlo->m_definicje = {{900, QStringLiteral("Status")}};
    ustawZrodloPojazdow(zrodlo);
    // the last whole week before today, Monday to Sunday
    const int dzis = int(dayNumber(today()));
    const int last = dzis - (dayOfWeek(dzis) + 5) % 7 - 1; // the Sunday before this week
    const int first = last - 6;
    {
        TOEV_Odczyt cache;
        cache.ZapiszDoCache(kSN, tydzien(first - 2, 11), first - 2, last + 2);
    }
    auto *w = new TOQarn_EV_RaportOgRolnictwo();
    w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
        po();
    };
    if (podsumowanie) {
        // the vehicle's type and input names come through the names cache
        if (!OCacheDanychB)
            new TOCacheDanychB(w);
        // the device's inputs 1 to 3 as the input lines
        TRekOpcjeRolnictwo o;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        o.ustawLiczbe(TRekOpcjeRolnictwo::RodzajWejsc, 2);
        for (int n = 4; n <= 12; ++n)
            o.ustawPrzelacznik(TRekOpcjeRolnictwo::LiniaIn1 + n - 1, false);
        QFile plik(w->FolderRaportu() + QStringLiteral("/cfg/RapRolnictwo_Opcje.cfg"));
        if (plik.open(QIODevice::WriteOnly))
            plik.write(o.bajty());
    }
    w->UstawPojazd(kId);
    w->UstawOkres(first, last + 86399.0 / 86400);
    w->bWyznaczClick();
    w->resize(1280, podsumowanie ? 860 : 620);
    for (int i = 0; i < w->PageControl1()->count(); ++i)
        if (w->PageControl1()->tabText(i) == strona)
            w->PageControl1()->setCurrentIndex(i);
    return w;
}

// The details of "Ilość tankowań": the week's refuels at the yard with the fleet's invoices, one
// billing more than the tank took, one dated before its refuel, one for a canister.
struct TSzczegolyTankowan
{
    TListaWierszySzczegolow wiersze;
    std::vector<TRekWierszSzczegolow *> widoczne;
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;
};

QWidget *szczegolyTankowan()
{
    TOQarn_EV_RaportOgRolnictwo *w = raport(QStringLiteral("Podsumowanie"));
    auto dane = std::make_shared<TSzczegolyTankowan>();
    const TDateTime od = w->Od();
    const struct
    {
        int dzien, minuta;
        double litry;
    } tankowania[] = {{0, 6 * 60 + 12, 182.4}, {2, 6 * 60 + 5, 164.9}, {4, 16 * 60 + 48, 171.2}};
    for (const auto &t : tankowania) {
        auto r = std::make_unique<TRekWierszSzczegolow>();
        r->Rodzaj = RodzajWiersza::Tankowanie;
        r->Czas = od + t.dzien + t.minuta / 1440.0;
        r->ZmianaPaliwa = t.litry;
        r->Lokalizacja = QStringLiteral("Gospodarstwo Rolne Nowak, Jankowice 14, Pszczyna");
        r->Dlugosc = 19.210;
        r->Szerokosc = 50.120;
        dane->widoczne.push_back(r.get());
        dane->wiersze.push_back(std::move(r));
    }
    const auto faktura = [&](int dzien, int minuta, int litry, int setne) {
        EV_ROgol_Przedzial::TFakturaPaliwa f;
        f.Data = od + dzien + minuta / 1440.0;
        f.I_L = litry;
        f.I_LS = setne;
        f.Miejsce = QStringLiteral("Stacja paliw Agro-Pol, ul. Katowicka 3, Pszczyna");
        dane->faktury.push_back(f);
    };
    faktura(0, 6 * 60 + 20, 182, 40);
    faktura(2, 5 * 60 + 25, 179, 0);
    faktura(3, 6 * 60 + 15, 20, 0);
    faktura(4, 16 * 60 + 55, 171, 20);
    TOQarn_SzczegolyPods *p = w->SzczegolyPods();
    p->Kontekst = [dane, od] {
        Qarn_ROgRol_Szczegoly::TKontekstSzczegolow k;
        k.Wiersze = &dane->widoczne;
        k.WszystkieWiersze = &dane->wiersze;
        k.Od = od;
        k.Do = od + 7;
        k.Faktury = &dane->faktury;
        return k;
    };
    p->WejStandardowe = [] { return true; };
    // the parameters of the fuel, as the summary lists them, with the refuel count focused
    std::vector<TRekWierszaListy> parametry{
            {6, {QStringLiteral("Paliwo początkowe"), QStringLiteral("96.3 L")}},
            {7, {QStringLiteral("Paliwo końcowe"), QStringLiteral("104.8 L")}},
            {8, {QStringLiteral("Zużycie paliwa"), QStringLiteral("510.0 L")}},
            {10, {QStringLiteral("Zatankowano"), QStringLiteral("518.5 L")}},
            {38, {QStringLiteral("Zatankowano (f.vat)"), QStringLiteral("552.6 L")}},
            {12, {QStringLiteral("Ilość tankowań"), QStringLiteral("3")}},
            {37, {QStringLiteral("Ilość tankowań (f.vat)"), QStringLiteral("4")}}};
    w->Model(TOQarn_EV_RaportOgRolnictwo::PodsOg)->setRows(std::move(parametry));
    w->Model(TOQarn_EV_RaportOgRolnictwo::OkrZ)->setRows({{1, {QStringLiteral("Całość")}}});
    w->Siatka(TOQarn_EV_RaportOgRolnictwo::PodsOg)->fitColumns(-1);
    QTableView *t = w->Siatka(TOQarn_EV_RaportOgRolnictwo::PodsOg)->table();
    t->setCurrentIndex(t->model()->index(5, 0));
    p->UstawFokus(12, -1, 0);
    p->cxPodsOgClick();
    w->resize(1280, 860);
    return w;
}

// The summary's parameter list for the pictures of the outputs: the whole period's figures of
// "Okresowe", one line per column.
void parametry(TOQarn_EV_RaportOgRolnictwo *w)
{
    using L = TOQarn_EV_RaportOgRolnictwo;
    const TModelListy *okresy = w->Model(L::Okresowe);
    if (okresy->rowCount() == 0)
        return;
    const TRekWierszaListy &calosc = okresy->row(okresy->rowCount() - 1);
    std::vector<TRekWierszaListy> wiersze;
    for (int c = 1; c < okresy->columnCount() && c < calosc.Teksty.size(); ++c) {
        TRekWierszaListy r;
        r.Teksty << okresy->headerData(c, Qt::Horizontal).toString() << calosc.Teksty[c];
        wiersze.push_back(r);
    }
    w->Model(L::PodsOg)->setRows(std::move(wiersze));
    w->Siatka(L::PodsOg)->fitColumns(-1);
}

// The field visits of the week as the fields page lists them (the shot's cache has no areas
// table to find them in): each field's header with its visits under it.
void pobyty(TOQarn_EV_RaportOgRolnictwo *w)
{
    using L = TOQarn_EV_RaportOgRolnictwo;
    const int first = int(std::floor(w->Od()));
    const int last = int(std::floor(w->Do()));
    static const char *const kNazwy[] = {"Pole 501 - Za stodołą", "Pole 502 - Łąka przy lesie",
                                         "Pole 503 - Nad rzeką"};
    std::vector<TRekWierszaListy> wiersze;
    for (int p = 0; p < 3; ++p) {
        std::vector<std::pair<double, double>> wizyty;
        for (int d = 0; d < 11; ++d) {
            const int day = first - 2 + d;
            const int dow = dayOfWeek(day);
            if (day < first || day > last || dow == 1 || dow == 7 || d % 3 != p)
                continue;
            const int start = 6 * 60 + 30 + (d * 11) % 40;
            const int dojazd = 14 + d % 5, praca = 150 + (d * 37) % 90;
            wizyty.push_back({day + (start + dojazd) / 1440.0, praca / 1440.0});
        }
        if (wizyty.empty())
            continue;
        double suma = 0;
        for (const auto &v : wizyty)
            suma += v.second;
        TRekWierszaListy n;
        // the header: the field, then "Pobyty: " n " [" their duration "]" under "Wjazd"
        n.Teksty << QString::fromUtf8(kNazwy[p]) << QString() << QString()
                 << QStringLiteral("Pobyty: ") + QString::number(wizyty.size())
                            + QStringLiteral(" [") + fromCp1250(Robocze::CzasTrwaniaTekst(suma))
                            + QLatin1Char(']')
                 << QString() << QString() << QString() << QString();
        wiersze.push_back(n);
        int nr = 0;
        for (const auto &v : wizyty) {
            TRekWierszaListy r;
            r.Teksty << QString() << QString::number(++nr) << QString::fromUtf8("Pług")
                     << fromCp1250(Robocze::DataCzasTekst(v.first))
                     << fromCp1250(Robocze::DataCzasTekst(v.first + v.second))
                     << fromCp1250(Robocze::CzasTrwaniaTekst(v.second)) << QString() << QString();
            wiersze.push_back(r);
        }
    }
    w->Model(L::ObszaryLista)->setRows(std::move(wiersze));
    w->Siatka(L::ObszaryLista)->fitColumns(-1);
}

// The print of a page: its preview, or (pdf) its first page drawn as the PDF draws it.
QWidget *wydruk(const QString &strona, bool pdf)
{
    TOQarn_EV_RaportOgRolnictwo *w = raport(strona);
    parametry(w);
    if (w->Model(TOQarn_EV_RaportOgRolnictwo::ObszaryLista)->rowCount() == 0)
        pobyty(w);
    w->show();
    auto d = Qarn_ROgRol_Wydruk::Przygotuj(Qarn_ROgRol_Wydruk::ZrodloOkna(*w));
    if (!d)
        return w;
    w->hide();
    if (pdf) {
        const double dpi = 110;
        const QSize a4(int(210 / 25.4 * dpi), int(297 / 25.4 * dpi));
        QImage obraz(a4, QImage::Format_RGB32);
        obraz.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        obraz.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        obraz.fill(Qt::white);
        {
            QPainter p(&obraz);
            bool dalej = true;
            d->W.Rysuj(p, [&dalej] { const bool b = dalej; dalej = false; return !b; }, false,
                       a4, dpi);
        }
        auto *l = new QLabel;
        l->setPixmap(QPixmap::fromImage(obraz));
        l->resize(a4);
        delete w;
        return l;
    }
    QPrintPreviewDialog *dlg = Qarn_ROgRol_Wydruk::UtworzPodglad(*d, true);
    if (!dlg)
        return w;
    dlg->resize(1100, 800);
    // the report and its prepared print live as long as the preview
    QObject::connect(dlg, &QObject::destroyed, [w, raw = d.release()] {
        delete raw;
        delete w;
    });
    return dlg;
}

// A context menu as it opens over a row of the list.
QWidget *menu(const QString &strona, const QString &kategoria)
{
    TOQarn_EV_RaportOgRolnictwo *w = raport(strona);
    w->Akcje()->UstawMenuKategorii(kategoria);
    auto *m = new QMenu;
    for (QAction *a : w->Akcje()->Menu()->actions())
        m->addAction(a);
    QObject::connect(m, &QObject::destroyed, [w] { delete w; });
    m->adjustSize();
    return m;
}

} // namespace machine_operation_shots

void registerMachineOperationReportShots()
{
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_SzczegolyPods"),
                 [] { return machine_operation_shots::szczegolyTankowan(); });
    for (const char *strona :
         {"Podsumowanie", "Dzienne", "Okresowe", "Sumy", "Dla kierowcy", "Komunikator"}) {
        const QString s = QString::fromUtf8(strona);
        QString nazwa = s;
        nazwa.remove(u' ');
        registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_") + nazwa,
                     [s] { return machine_operation_shots::raport(s); });
    }
    // the fields page: without an areas table in the shot's cache the week's field visits are
    // laid out as the page lists them
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_Obszary"), [] {
        TOQarn_EV_RaportOgRolnictwo *w = machine_operation_shots::raport(QStringLiteral("Obszary"));
        if (w->Model(TOQarn_EV_RaportOgRolnictwo::ObszaryLista)->rowCount() == 0)
            machine_operation_shots::pobyty(w);
        return w;
    });
    // the outputs and the context menus
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_PodgladPodsumowanie"),
                 [] { return machine_operation_shots::wydruk(QStringLiteral("Podsumowanie"), false); });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_PodgladObszary"),
                 [] { return machine_operation_shots::wydruk(QStringLiteral("Obszary"), false); });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_PdfStrona1"),
                 [] { return machine_operation_shots::wydruk(QStringLiteral("Podsumowanie"), true); });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_MenuPodsumowanie"), [] {
        return machine_operation_shots::menu(QStringLiteral("Podsumowanie"),
                                             QStringLiteral("Podsumowanie"));
    });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_MenuDaty"), [] {
        return machine_operation_shots::menu(QStringLiteral("Podsumowanie"), QStringLiteral("Daty"));
    });
    // the run's own progress: one stage of 12 steps, five of them done
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_Postep"), [] {
        auto *w = new TOProgressBarOkno(nullptr);
        w->ustawPasek(int(std::lround(5 * 100.0 / 11)));
        w->ustawOpis(QStringLiteral("Przeliczanie..."));
        w->ustawAnuluj(true);
        return w;
    });
}

} // namespace velmo
