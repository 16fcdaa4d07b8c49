/*
 * Lets the user tick program features in four check lists and keeps the result in Funkcje, the
 * switch object behind the lists. The lists are only a view: they are rebuilt from Funkcje at each
 * showing, and their ticks go back into it on OK or when a template is saved. One instance also
 * registers its Funkcje as the switches the whole program asks. With Funkcje.TrybZestawu set, the
 * same dialog edits a set of rights handed in by its caller, and OK neither saves nor refreshes
 * the main window.
 */
#include "shell/ui/ParametryFunkcjonalnosci.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "server/AdresySerwerow.h"
#include "core/ui/DialogLayout.h"
#include "shell/ui/SzablonyOpcji.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Null until creationHandler() runs, and null again once that instance is destroyed.
TOParametryFunkcjonalnosci *OParametryFunkcjonalnosci = nullptr;

namespace {
// A function-local static is built on first use, so the hook can be set at any point of start-up.
std::function<void()> &refreshHook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

// One hook serves all instances: a later call replaces the earlier one, and an empty function
// turns it off.
void TOParametryFunkcjonalnosci::setRefreshHook(std::function<void()> hook)
{
    refreshHook() = std::move(hook);
}

TOParametryFunkcjonalnosci::TOParametryFunkcjonalnosci(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOParametryFunkcjonalnosci"));
    setWindowTitle(QStringLiteral("Parametry funkcjonalności"));
    setModal(true);
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(12, 12, 12, 10);
    lay->setSpacing(8);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    const char *const titles[] = {"Podgląd:", "Raporty:", "Edycja:", "Zaawansowane:"};
    const char *const names[] = {"clbPodglad", "clbRaporty", "clbEdycja", "clbZaaw"};
    // Group g is grid column g and also the index into titles, names and Listy, so kLiczbaGrup has
    // to match the four entries of those arrays.
    for (int g = 0; g < velmo::FeatureSwitches::kLiczbaGrup; ++g) {
        auto *title = new QLabel(QString::fromUtf8(titles[g]), panel);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        auto *list = new QListWidget(panel);
        list->setObjectName(QString::fromLatin1(names[g]));
        list->setMinimumSize(210, 330);
        Listy[static_cast<size_t>(g)] = list;
        auto *all = velmo::dialogButton(QStringLiteral("Zaznacz wszystko"), panel);
        auto *none = velmo::dialogButton(QStringLiteral("Odznacz wszystko"), panel);
        all->setMinimumWidth(0);
        none->setMinimumWidth(0);
        grid->addWidget(title, 0, g);
        grid->addWidget(list, 1, g);
        auto *marks = new QHBoxLayout();
        marks->setSpacing(4);
        marks->addWidget(all);
        marks->addWidget(none);
        grid->addLayout(marks, 2, g);
        // every feature of the list, listed or not
        connect(all, &QPushButton::clicked, this, [this, g] {
            Funkcje.UstawWszystkie(g, true);
            WypelnijListy();
        });
        connect(none, &QPushButton::clicked, this, [this, g] {
            Funkcje.UstawWszystkie(g, false);
            WypelnijListy();
        });
    }
    // Second names for the same widgets; the indexes follow the order of titles, so index 2 is
    // "Edycja:".
    clbPodglad = Listy[0];
    clbRaporty = Listy[1];
    clbEdycja = Listy[2];
    clbZaaw = Listy[3];
    lay->addLayout(grid, 1);

    const QStyle *st = QApplication::style();
    BitBtn8 = new QPushButton(st->standardIcon(QStyle::SP_DialogSaveButton), QString(), panel);
    BitBtn8->setToolTip(QStringLiteral("Zapisz opcje jako szablon"));
    BitBtn9 = new QPushButton(st->standardIcon(QStyle::SP_DialogOpenButton), QString(), panel);
    BitBtn9->setToolTip(QStringLiteral("Odczytaj szablon opcji"));
    Button1 = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    auto *row = new QHBoxLayout();
    row->addWidget(BitBtn8);
    row->addWidget(BitBtn9);
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    lay->addLayout(row);

    // The ticks must reach Funkcje before it is saved, and the save must come before accept(),
    // because done() then reads the saved state back.
    connect(Button1, &QPushButton::clicked, this, [this] {
        OdczytajListy();
        if (!Funkcje.TrybZestawu) {
            Funkcje.Zapisz();
            odswiezGlowneOkno();
        }
        Funkcje.OK = true;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn8, &QPushButton::clicked, this, &TOParametryFunkcjonalnosci::zapiszJakoSzablon);
    connect(BitBtn9, &QPushButton::clicked, this, &TOParametryFunkcjonalnosci::odczytajSzablon);
    // Loaded already here, so that the switches can answer before the dialog is ever shown.
    Funkcje.Wczytaj();
}

TOParametryFunkcjonalnosci::~TOParametryFunkcjonalnosci()
{
    // Another instance, such as one opened for a set of rights, must not unregister the program's
    // switches when it goes.
    if (OParametryFunkcjonalnosci == this) {
        OParametryFunkcjonalnosci = nullptr;
        velmo::setProgramFeatures(nullptr);
    }
}

void TOParametryFunkcjonalnosci::creationHandler()
{
    // the pre-created instance: the one that answers the gate for the program
    OParametryFunkcjonalnosci = this;
    // A pointer is handed over, so the destructor has to take it back before Funkcje disappears.
    velmo::setProgramFeatures(&Funkcje);
    // the file lies in the chosen server template's table folder: read it again for each choice
    if (OAdresySerwerow)
        connect(OAdresySerwerow, &TOAdresySerwerow::katalogBazUstawiony, this,
                [this] { Funkcje.Wczytaj(); });
}

void TOParametryFunkcjonalnosci::showEvent(QShowEvent *event)
{
    // Cleared at each showing, so that an OK from an earlier use is not taken for the answer to
    // this one.
    Funkcje.OK = false;
    Funkcje.OdswiezDozwolone();
    WypelnijListy();
    QDialog::showEvent(event);
}

void TOParametryFunkcjonalnosci::done(int result)
{
    // OK, Anuluj, Escape and the window's close button all end here. Slots on accepted() or
    // finished() run inside this call, so they still see Funkcje as it was before the reload.
    QDialog::done(result);
    // whatever was not saved is dropped
    if (!Funkcje.TrybZestawu)
        Funkcje.Wczytaj();
}

void TOParametryFunkcjonalnosci::WypelnijListy()
{
    for (int g = 0; g < velmo::FeatureSwitches::kLiczbaGrup; ++g) {
        QListWidget *list = Listy[static_cast<size_t>(g)];
        list->setUpdatesEnabled(false);
        list->clear();
        for (const auto &p : Funkcje.WypelnijListe(g)) {
            // Passing the list as parent appends the item and gives the list ownership, so the
            // clear() above deletes it at the next fill.
            auto *item = new QListWidgetItem(p.podpis, list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(p.zaznaczona ? Qt::Checked : Qt::Unchecked);
        }
        list->setUpdatesEnabled(true);
    }
}

// Rows are handed back as caption and tick, with no other key, so the captions must stay as
// WypelnijListe() gave them. Two rows "A" ticked and "B" not ticked become {"A", true}, {"B",
// false}.
void TOParametryFunkcjonalnosci::OdczytajListy()
{
    for (int g = 0; g < velmo::FeatureSwitches::kLiczbaGrup; ++g) {
        QListWidget *list = Listy[static_cast<size_t>(g)];
        std::vector<velmo::FeatureSwitches::PozycjaListy> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back({list->item(i)->text(), list->item(i)->checkState() == Qt::Checked});
        Funkcje.OdczytajListe(g, items);
    }
}

// Call it before showing the dialog: it changes only Funkcje, and showEvent() then fills the lists
// from there.
void TOParametryFunkcjonalnosci::WczytajPrawa(const velmo::FeatureSwitches::Zestaw &prawa)
{
    Funkcje.WczytajZZestawu(prawa);
    // templates are the user's own choice of features, not a sub-account's rights
    BitBtn8->hide();
    BitBtn9->hide();
}

// Takes the rights from Funkcje, not from the lists, so ticks made by hand count only after OK has
// read them in. With TrybZestawu set, done() skips the reload and they are still there once the
// dialog has closed.
void TOParametryFunkcjonalnosci::ZapiszPrawa(velmo::FeatureSwitches::Zestaw &prawa) const
{
    Funkcje.ZapiszPrawaListowane(prawa);
}

void TOParametryFunkcjonalnosci::ZastosujSzablon(const velmo::OptionTemplates &s)
{
    Funkcje.ZastosujSzablon(s);
    WypelnijListy();
    odswiezGlowneOkno();
}

void TOParametryFunkcjonalnosci::zapiszJakoSzablon()
{
    // Read first, so that the template holds the ticks now on screen.
    OdczytajListy();
    velmo::zapiszSzablonOpcji(this, IdOpcji::Funkcjonalnosc, [this](velmo::OptionTemplates &s) {
        // Emptied first, so that the template carries nothing but the values Funkcje writes next.
        s.WyczyscWartosci();
        Funkcje.ZapiszSzablon(s);
        return s.ZapiszSzablon();
    });
    odswiezGlowneOkno();
}

void TOParametryFunkcjonalnosci::odczytajSzablon()
{
    velmo::odczytajSzablonOpcji(this, IdOpcji::Funkcjonalnosc,
                                [this](velmo::OptionTemplates &s) { ZastosujSzablon(s); });
}

void TOParametryFunkcjonalnosci::odswiezGlowneOkno()
{
    Q_EMIT funkcjeZmienione();
    // Calling an empty std::function throws, hence the test.
    if (refreshHook())
        refreshHook()();
}
