/*
 * Registers named factories that build the shell's dialogs and controls filled with demonstration
 * data, ready to be pictured. The helpers before the registration supply that data: dates, drawn
 * icons, a fleet with its category names, and a composed report period window. Today's date is
 * pinned wherever a calendar is built, so the pictures do not change from day to day. Several
 * factories show their window before the last settings, and that order should be kept.
 */
#include "shell/ui/DialogShots.h"

#include "core/DateTime.h"
#include "core/ui/GradientPanel.h"
#include "platform/ui/Shots.h"
#include "shell/ui/Kalendarz.h"
#include "shell/ui/ParametryFunkcjonalnosci.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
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
    // Starts at 0 so that a defined value is returned even if the encoding leaves it untouched.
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
    // Stepping the hue by 47 degrees keeps neighbouring icons apart: number 1 gets 47, number 2
    // gets 94, and number 8 wraps from 376 to 16. As 47 and 360 share no factor, a hue first
    // repeats after 360 icons. Numbers must not be negative, since a hue below 0 is not a valid
    // colour.
    const QColor body = QColor::fromHsv((n * 47) % 360, 150, 210);
    p.setPen(body.darker(160));
    p.setBrush(body);
    // The remainder by 3 picks the shape: 3 gives a box with a darker cab, 4 a rounded body with a
    // roof, 5 a disc.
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
    // The wheels come last so that they lie over whichever body was drawn.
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
    // The casts give the list one element type, as the date and time controls are different
    // classes. Fixing each at its size hint keeps the row layout from stretching them.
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
    // Times are fractions of a day: 23 * 3600 + 59 * 60 + 59 = 86399 seconds, so the period ends
    // at 23:59:59 of its last day. The operands are floating point because an integer division
    // would give 0, which is midnight.
    eDoT->UstawCzas(86399.0 / 86400.0);

    // the calendar as it drops down: a tool window's caption over its client area
    auto *drop = new QFrame(bg);
    drop->setFrameShape(QFrame::Box);
    // The selector names the frame's object name, set on the next line. A plain QFrame rule would
    // also put a border on the labels inside, since QLabel derives from QFrame.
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
    // Plain widget flags make the calendar a child laid out inside the frame instead of a window
    // of its own.
    cal->setWindowFlags(Qt::Widget);
    // Pins today to 15 May 2024, the end date of the period above.
    cal->dzis = [] {
        return CalendarDay{2024, 5, 15};
    };
    cal->WyczyscDaty();
    // The same day as the start date control, 13 May 2024, written as two-digit year, month and
    // day.
    cal->DataKrotka = QStringLiteral("24-05-13");
    cal->PokazSzablony(true);
    dl->addWidget(cal);
    // An embedded widget has no title bar, so the label stands in for it. It receives titles set
    // from here on, as a connection does not pass on earlier ones.
    QObject::connect(cal, &QWidget::windowTitleChanged, caption, &QLabel::setText);
    auto *calRow = new QHBoxLayout();
    calRow->setContentsMargins(0, 0, 0, 0);
    // Indents the calendar by half the width of a date control, so that it seems to hang from the
    // start date.
    calRow->addSpacing(eOdD->sizeHint().width() / 2);
    calRow->addWidget(drop);
    calRow->addStretch(1);
    lay->addLayout(calRow);
    lay->addStretch(1);
    w->resize(470, 330);
    return w;
}

// A fleet for the vehicle picker: names, registrations, makes and categories of a mixed fleet.
std::vector<TDanePojazdu> demoFleet()
{
    // One row of the table below; the initialisers depend on this field order: name, registration,
    // make, then sn and the two categories.
    struct V
    {
        const char *name, *reg, *make;
        int sn, k1, k2;
    };
    const V list[] = {
            {"Ciągnik 01", "WX 4521K", "Scania", 210451, 1, 11},
            {"Ciągnik 02", "WX 7734P", "Scania", 210452, 1, 11},
            {"Ciągnik 03", "WE 1190M", "Volvo", 210488, 1, 12},
            {"Dostawczy 07", "WI 55218", "Iveco", 187002, 2, 12},
            {"Dostawczy 08", "WI 90312", "Iveco", 187005, 2, 13},
            {"Chłodnia 11", "PO 3K771", "MAN", 199310, 3, 13},
            {"Chłodnia 12", "PO 8L120", "MAN", 199311, 3, 11},
            {"Bus 21", "KR 6612A", "Mercedes-Benz", 174220, 4, 12},
            {"Bus 22", "KR 0927C", "Mercedes-Benz", 174221, 4, 12},
            {"Osobowy 31", "WB 1234S", "Skoda", 160017, 5, 13},
            {"Osobowy 32", "WB 88761", "Skoda", 160018, 5, 13},
            {"Wywrotka 41", "GD 4410E", "DAF", 201777, 1, 11},
            {"Wywrotka 42", "GD 4418E", "DAF", 201778, 1, 11},
            {"Śmieciarka 51", "LU 2290H", "Renault", 193456, 6, 12},
    };
    std::vector<TDanePojazdu> v;
    int id = 100;
    for (const V &x : list) {
        TDanePojazdu d;
        // Incremented before use, so the 14 vehicles get 101 to 114 in table order. The
        // TOWyborPojazdow2 shot selects by these numbers, so inserting a row in the middle changes
        // which vehicles it picks.
        d.Id = ++id;
        d.SN = x.sn;
        d.Nazwa = QString::fromUtf8(x.name);
        d.Rejestracja = QString::fromUtf8(x.reg);
        d.Marka = QString::fromUtf8(x.make);
        // Two of the four category places are used; -1 marks an empty one, for which demoCategory
        // returns an empty text.
        d.Kategorie = {x.k1, x.k2, -1, -1};
        v.push_back(d);
    }
    return v;
}

QString demoCategory(std::int32_t id)
{
    switch (id) {
    case 1: return QStringLiteral("Ciężarowe");
    case 2: return QStringLiteral("Dostawcze");
    case 3: return QStringLiteral("Chłodnie");
    case 4: return QStringLiteral("Busy");
    case 5: return QStringLiteral("Osobowe");
    case 6: return QStringLiteral("Komunalne");
    case 11: return QStringLiteral("Oddział Warszawa");
    case 12: return QStringLiteral("Oddział Kraków");
    case 13: return QStringLiteral("Oddział Poznań");
    // A negative number means no category and stays blank, while an unknown one such as 7 is
    // reported as "Brak w bazie".
    default: return id < 0 ? QString() : QStringLiteral("Brak w bazie");
    }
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
        // Differs from the pinned today, the 15th, so the picture has the two days apart.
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
    registerShot(QStringLiteral("TOWyborPojazdow2"), [] {
        auto *w = new TOWyborPojazdow2();
        w->Dane.pojazdy = [] { return demoFleet(); };
        w->Dane.nazwaKategorii = [](std::int32_t id) { return demoCategory(id); };
        w->Dane.TrybWyboru = 'W';
        w->WyczyscWybor();
        // By the numbering in demoFleet these are "Ciągnik 01", "Ciągnik 03", "Bus 21" and
        // "Wywrotka 41".
        for (int id : {101, 103, 108, 112})
            w->Dane.Wybrane.push_back({id, 88});
        w->resize(980, 520);
        w->show();
        // The heading click goes straight to the data object, so the model is refreshed
        // afterwards. The current index is taken last, from the refreshed model: sixth row, second
        // column.
        w->Dane.KliknijNaglowek(3);
        w->Model->odswiez();
        w->Ekran->setCurrentIndex(w->Model->index(5, 1));
        w->Filtry[VehiclePicker::Kat1]->setFocus();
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
        // Entered after show(), so whatever the dialog does on being shown has already run.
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
            // Counting starts at 1 here, so the keys are "1" to "7" and the last argument is false
            // for the third and sixth layers.
            w->DodajPozycje(QString::fromUtf8(n), QString::number(i), i % 3 != 0);
        }
        w->PokazListe();
        // Rows count from 0, so this is the fifth, "Warstwa: strefy pobytu", chosen once
        // PokazListe has run.
        w->Ekran->setCurrentRow(4);
        return w;
    });
    registerShot(QStringLiteral("TOParametryFunkcjonalnosci"), [] {
        auto *w = new TOParametryFunkcjonalnosci();
        w->Funkcje.zestawLogowania = [] {
            // As a bit pattern -1 has every bit set, and 0xFFFFF7FF has all but bit 11 (0x800).
            // The cast is needed because the constant does not fit a signed 32-bit number; it
            // becomes -2049.
            return FeatureSwitches::Zestaw{-1, -1, static_cast<std::int32_t>(0xFFFFF7FF), -1};
        };
        w->Funkcje.UstawWszystkie(FeatureSwitches::Raporty, true);
        // Taken by reference, so that hiding entries 62 and 65 changes the list itself and not a
        // copy.
        for (auto &r : w->Funkcje.Listy[FeatureSwitches::Edycja]) {
            if (r.Numer == 62 || r.Numer == 65)
                r.Pokazana = false;
        }
        return w;
    });
    registerShot(QStringLiteral("TOZarzadzanieIkonami"), [] {
        auto *w = new TOZarzadzanieIkonami();
        for (int id = 1; id <= 38; ++id) {
            // The returned icon is dropped; the call is made for its effect on Baza before the
            // picture under the same number is replaced.
            w->Baza.Ikona(id);
            w->Baza.PodmienIkone(id, demoIcon(id));
        }
        w->show();
        w->Im->wybierz(QPoint(6, 1));
        return w;
    });
}

} // namespace velmo
