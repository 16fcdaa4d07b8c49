#include "shell/ui/DialogShots.h"

#include "core/DateTime.h"
#include "core/ui/GradientPanel.h"
#include "platform/ui/Shots.h"
#include "shell/ui/Kalendarz.h"
#include "shell/ui/ParametryFunkcjonalnosci.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborZListy.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace velmo {

namespace {

TDateTime date(int y, int m, int d)
{
    TDateTime v = 0;
    tryEncodeDate(y, m, d, v);
    return v;
}

// A picture for the demonstration icons: a vehicle glyph in a colour of its own.
QImage demoIcon(int n)
{
    QImage img(20, 20, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    const QColor body = QColor::fromHsv((n * 47) % 360, 150, 210);
    p.setPen(body.darker(160));
    p.setBrush(body);
    if (n % 3 == 0) {
        p.drawRect(2, 5, 10, 9);
        p.setBrush(body.darker(130));
        p.drawRect(12, 8, 5, 6);
    } else if (n % 3 == 1) {
        p.drawRoundedRect(2, 7, 16, 7, 3, 3);
        p.drawRect(6, 4, 8, 4);
    } else {
        p.drawEllipse(3, 3, 14, 14);
    }
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(5, 15), 2, 2);
    p.drawEllipse(QPoint(14, 15), 2, 2);
    return img;
}

// The period controls of a report with the calendar of the start date dropped down under it.
QWidget *periodShot()
{
    auto *w = new QWidget();
    w->setWindowTitle(QStringLiteral("Okres raportu"));
    auto *bg = new GradientPanel(w);
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(bg);
    bg->setColours(kolorRGB(255, 251, 245), kolorRGB(209, 228, 248));
    auto *lay = new QVBoxLayout(bg);
    lay->setContentsMargins(12, 10, 12, 12);
    lay->setSpacing(6);
    auto *row = new QHBoxLayout();
    row->setSpacing(6);
    auto *eOdD = new TWprowadzDate(bg);
    auto *eOdT = new TWprowadzCzas(bg);
    auto *eDoD = new TWprowadzDate(bg);
    auto *eDoT = new TWprowadzCzas(bg);
    for (QWidget *c : {static_cast<QWidget *>(eOdD), static_cast<QWidget *>(eOdT),
                       static_cast<QWidget *>(eDoD), static_cast<QWidget *>(eDoT)})
        c->setFixedSize(c->sizeHint());
    row->addWidget(new QLabel(QStringLiteral("Okres od:"), bg));
    row->addWidget(eOdD);
    row->addWidget(eOdT);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("do:"), bg));
    row->addWidget(eDoD);
    row->addWidget(eDoT);
    row->addStretch(1);
    lay->addLayout(row);
    eOdD->UstawDate(date(2024, 5, 13));
    eOdT->UstawCzas(0);
    eDoD->UstawDate(date(2024, 5, 15));
    eDoT->UstawCzas(86399.0 / 86400.0);

    // the calendar as it drops down: a tool window's caption over its client area
    auto *drop = new QFrame(bg);
    drop->setFrameShape(QFrame::Box);
    drop->setStyleSheet(QStringLiteral("QFrame#drop { border: 1px solid rgb(120,135,165); }"));
    drop->setObjectName(QStringLiteral("drop"));
    auto *dl = new QVBoxLayout(drop);
    dl->setContentsMargins(1, 1, 1, 1);
    dl->setSpacing(0);
    auto *caption = new QLabel(drop);
    caption->setStyleSheet(QStringLiteral(
            "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(121,121,255), "
            "stop:1 rgb(70,70,200)); color: white; font-weight: bold; padding: 3px 6px;"));
    dl->addWidget(caption);
    auto *cal = new TOKalendarz(drop);
    cal->setWindowFlags(Qt::Widget);
    cal->dzis = [] {
        return CalendarDay{2024, 5, 15};
    };
    cal->WyczyscDaty();
    cal->DataKrotka = QStringLiteral("24-05-13");
    cal->PokazSzablony(true);
    dl->addWidget(cal);
    QObject::connect(cal, &QWidget::windowTitleChanged, caption, &QLabel::setText);
    auto *calRow = new QHBoxLayout();
    calRow->setContentsMargins(0, 0, 0, 0);
    calRow->addSpacing(eOdD->sizeHint().width() / 2);
    calRow->addWidget(drop);
    calRow->addStretch(1);
    lay->addLayout(calRow);
    lay->addStretch(1);
    w->resize(470, 330);
    return w;
}

} // namespace

void registerShellDialogShots()
{
    registerShot(QStringLiteral("TWprowadzDate_Kalendarz"), [] { return periodShot(); });
    registerShot(QStringLiteral("TOKalendarz_Dzis"), [] {
        auto *cal = new TOKalendarz();
        cal->dzis = [] {
            return CalendarDay{2024, 5, 15};
        };
        cal->WyczyscDaty();
        cal->DataKrotka = QStringLiteral("24-05-30");
        return cal;
    });
    registerShot(QStringLiteral("TOWprowadzTekst"), [] {
        auto *w = new TOWprowadzTekst();
        w->setWindowTitle(QStringLiteral("Podaj nazwę szablonu"));
        w->Edit1->setText(QStringLiteral("Flota ciężarowa – tydzień"));
        return w;
    });
    registerShot(QStringLiteral("TOQarn_WprowadzTekst"), [] {
        auto *w = new TOQarn_WprowadzTekst();
        w->setWindowTitle(QStringLiteral("Podaj nazwę aktywności"));
        w->edbNowyObszar->setText(QStringLiteral("Orka zimowa"));
        return w;
    });
    registerShot(QStringLiteral("TOWyborZListy"), [] {
        auto *w = new TOWyborZListy();
        w->ListBox1->addItems({QStringLiteral("Białystok – baza"), QStringLiteral("Gdańsk – port"),
                               QStringLiteral("Kraków – magazyn"), QStringLiteral("Łódź – centrum"),
                               QStringLiteral("Poznań – hurtownia"),
                               QStringLiteral("Warszawa – biuro"),
                               QStringLiteral("Wrocław – serwis")});
        w->show();
        w->Edit1->setText(QStringLiteral("łódź"));
        return w;
    });
    registerShot(QStringLiteral("TOWyborZListyMulti"), [] {
        auto *w = new TOWyborZListyMulti();
        w->Wyczysc();
        const char *names[]
                = {"Warstwa: obszary",      "Warstwa: korytarze",     "Warstwa: punkty POI",
                   "Warstwa: drogi płatne", "Warstwa: strefy pobytu", "Warstwa: historia tras",
                   "Warstwa: ruch drogowy"};
        int i = 0;
        for (const char *n : names) {
            ++i;
            w->DodajPozycje(QString::fromUtf8(n), QString::number(i), i % 3 != 0);
        }
        w->PokazListe();
        w->Ekran->setCurrentRow(4);
        return w;
    });
    registerShot(QStringLiteral("TOParametryFunkcjonalnosci"), [] {
        auto *w = new TOParametryFunkcjonalnosci();
        w->Funkcje.zestawLogowania = [] {
            return FeatureSwitches::Zestaw{-1, -1, static_cast<std::int32_t>(0xFFFFF7FF), -1};
        };
        w->Funkcje.UstawWszystkie(FeatureSwitches::Raporty, true);
        for (auto &r : w->Funkcje.Listy[FeatureSwitches::Edycja]) {
            if (r.Numer == 62 || r.Numer == 65)
                r.Pokazana = false;
        }
        return w;
    });
    registerShot(QStringLiteral("TOZarzadzanieIkonami"), [] {
        auto *w = new TOZarzadzanieIkonami();
        for (int id = 1; id <= 38; ++id) {
            w->Baza.Ikona(id);
            w->Baza.PodmienIkone(id, demoIcon(id));
        }
        w->show();
        w->Im->wybierz(QPoint(6, 1));
        return w;
    });
}

} // namespace velmo
