#include "core/RoboczePliki.h"
#include "core/TColor.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/intervals/EV_RpPrzedDefMoment.h"
#include "reporting/ui/intervals/EV_RpPrzedDefPrzedz.h"
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/intervals/WyborCBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTableView>
#include <QTimer>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The lists of a small fleet, so that the dialog shows what a user would pick from.
TOEV_RpPrzedDefMoment::TUslugi uslugiPokazowe()
{
    TOEV_RpPrzedDefMoment::TUslugi s;
    s.nazwyWejsc = [] {
        return QStringList{u("Drzwi kabiny"), u("Chłodnia - agregat"), u("Webasto"),
                           u("Wywrot skrzyni"), u("Przycisk napadowy")};
    };
    s.nazwyOkresow = [] {
        return QStringList{u("Praca weekendowa"), u("Serwis")};
    };
    s.nazwyZdarzen = [] {
        return QStringList{u("Rozładunek"), u("Załadunek"), u("Awaria")};
    };
    s.kategorieObszarow = [](int) {
        return QStringList{u("Klienci"), u("Magazyny"), u("Stacje")};
    };
    s.kierowcy = [] {
        return QStringList{u("Nowak Jan"), u("Wiśniewska Anna")};
    };
    s.nazwaObszaru = [](std::int32_t id) {
        return id == 7 ? u("Magazyn centralny Stryków") : QString();
    };
    s.nazwaKorytarza = [](std::int32_t) {
        return QString();
    };
    return s;
}

QWidget *moment(TRekWarunekMomentu w)
{
    auto *d = new TOEV_RpPrzedDefMoment(nullptr, uslugiPokazowe());
    d->Warunek = w;
    d->FormShow();
    return d;
}

TRekWarunekMomentu warunek(std::int32_t tp, std::int32_t id, const char *ss, const char *sb = "")
{
    TRekWarunekMomentu w;
    w.TP = tp;
    w.ID = id;
    w.SS = u(ss);
    w.SB = u(sb);
    return w;
}

// Four definitions in their colours, the second one current with conditions in both groups.
QWidget *edytorPrzedzialow()
{
    const QString folder = Robocze::KatalogProgramu() + QStringLiteral("BazyXML/przedzialy/");
    QDir().mkpath(folder);
    {
        TOBXML_EVPrzedz tabela(nullptr, folder);
        tabela.UsunWszystkie();
        const struct
        {
            const char *nazwa;
            velmo::TColor kt, kn;
        } defs[] = {
                {"Jazda powyżej 2 godzin", velmo::kolorRGB(255, 223, 97), velmo::kolorRGB(0, 0, 0)},
                {"Od wyjazdu z bazy do rozładunku", velmo::kolorRGB(160, 210, 255),
                 velmo::kolorRGB(0, 0, 128)},
                {"Postój u klienta", velmo::kolorRGB(190, 240, 190), velmo::kolorRGB(0, 90, 0)},
                {"Tankowanie powyżej 50 L", velmo::kolorRGB(250, 190, 190),
                 velmo::kolorRGB(128, 0, 0)}};
        for (const auto &d : defs) {
            auto r = tabela.NowyRekord();
            r->NZ = u(d.nazwa);
            r->KT = d.kt;
            r->KN = d.kn;
            if (QString(u(d.nazwa)).startsWith(u("Od wyjazdu"))) {
                // kinds whose descriptions need no name lookups
                r->Poczatek(1) = warunek(8, 0, "");
                r->Poczatek(2) = warunek(17, 5, "");
                r->Poczatek(3) = warunek(1, 0, "Webasto");
                r->Poczatek(3).IL = 1;
                r->Koniec(1) = warunek(5, 0, "~pusty", "Rozładunek");
                r->Koniec(2) = warunek(18, 20, "");
                r->MT = 30;
                r->XK = 600;
                r->MO = 15;
                r->SPJ = true;
            }
            tabela.Dodaj(std::move(r));
        }
        tabela.Zapisz();
    }
    auto *e = new TOEV_RpPrzedDefPrzedz(nullptr, folder);
    // the showing selects the first row: the second one is chosen once the window is up
    QTimer::singleShot(0, e, [e] { e->UstawWiersz(1); });
    return e;
}

} // namespace

namespace velmo {

void registerIntervalReportShots()
{
    registerShot(QStringLiteral("TOEV_RpPrzedDefMoment"),
                 [] { return moment(warunek(1, 0, "Webasto")); });
    registerShot(QStringLiteral("TOEV_RpPrzedDefMoment_Obszar"),
                 [] { return moment(warunek(21, 7, "")); });
    registerShot(QStringLiteral("TOEV_RpPrzedDefMoment_Tacho"), [] {
        // driver 1 with a card in the slot and driving over 4.5 h
        return moment(warunek(9, (1 << 0) | (1 << 5) | (1 << 8), "11"));
    });
    registerShot(QStringLiteral("TOEV_RpPrzedDefMoment_Jazda"),
                 [] { return moment(warunek(17, 120, "600")); });
    registerShot(QStringLiteral("TOEV_RpPrzedDefPrzedz"), [] { return edytorPrzedzialow(); });
    registerShot(QStringLiteral("TOEV_RpPrzedzOpcje"), [] { return new TOEV_RpPrzedzOpcje(); });
    registerShot(QStringLiteral("TOWyborCBox"), [] {
        auto *w = new TOWyborCBox();
        w->setWindowTitle(QStringLiteral("Wybór"));
        const std::pair<const char *, bool> items[]
                = {{"Jazda powyżej 2 godzin", true}, {"Od wyjazdu z bazy do rozładunku", true},
                   {"Postój u klienta", false},      {"Tankowanie powyżej 50 L", true},
                   {"Wyjazd za granicę", true},      {"Jazda na karcie kierowcy 2", false},
                   {"Okres: praca weekendowa", true}};
        for (const auto &[text, checked] : items)
            w->Dodaj(QString::fromUtf8(text), checked);
        w->cb->setCurrentRow(1);
        return w;
    });
}

} // namespace velmo
