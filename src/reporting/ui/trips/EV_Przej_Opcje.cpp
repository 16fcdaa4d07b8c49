/*
 * Builds the options form of the trips report and ties its controls to the option fields by name.
 * The constructor creates each check box and edit under its field's name, and the base class keeps
 * them in the maps Przelaczniki and Pola. Later steps, such as odswiez() and ZaznaczWszystko(),
 * find the controls there by the same names, so a name must match on both sides. Templates take
 * the same route through Formularz(), after which PokazOpcje() brings the form up to date.
 */
#include "reporting/ui/trips/EV_Przej_Opcje.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"
#include "shell/SzablonyOpcji.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The order of construction matters here: the controls are made first, then the signals are
// connected to boxes looked up by name, and PokazOpcje() runs last, when both maps are complete.
// The message given to the base names the three files that a save writes.
TOEV_Przej_Opcje::TOEV_Przej_Opcje(QWidget *parent)
    : EventReportOptionsDialog(parent,
                               QStringLiteral("Nie udało się zapisać opcji raportu przejazdów "
                                              "(evrprzej.bic, evrprzej.cfx, evrogol_obst.bic)."))
{
    setObjectName(QStringLiteral("TOEV_Przej_Opcje"));
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(12, 10, 12, 10);
    lay->setSpacing(8);
    // The local pola describes the fields, while the inherited Pola maps names to the edits
    // already created. The two lambdas below take their captions and settings from pola, so a
    // control made through them needs only its name.
    const auto &pola = EV_Przej_Opcje::Pola();

    auto cb = [this, &pola](QWidget *owner, const char *name) {
        return dodajPrzelacznik(owner, pola, name);
    };
    auto ed = [this, &pola](QWidget *owner, QGridLayout *grid, int row, const char *name) {
        return dodajPole(owner, grid, row, pola, name);
    };
    // a column of "Analizuj: ": its bold title over its boxes, each column as tall as it needs
    auto column = [](QHBoxLayout *row, const QString &title, QWidget *owner,
                     const std::vector<QWidget *> &items) {
        // The column layout has no parent until addLayout() hands it to the row, which then owns
        // it. The stretch at the bottom keeps a short list of boxes at the top instead of
        // spreading it over the height of the tallest column.
        auto *v = new QVBoxLayout();
        v->setSpacing(2);
        v->addWidget(velmo::columnTitle(title, owner));
        for (QWidget *w : items)
            v->addWidget(w);
        v->addStretch(1);
        row->addLayout(v, 1);
    };
    // The indent is purely visual. Of the two boxes indented below, odswiez() enables and disables
    // only cbZatrzymanie.
    auto indented = [](QWidget *w) {
        w->setContentsMargins(16, 0, 0, 0);
        return w;
    };

    // "Analizuj: "
    auto *analiza = new QGroupBox(QStringLiteral("Analizuj: "), panel);
    auto *va = new QVBoxLayout(analiza);
    va->setSpacing(6);
    auto *ga = new QHBoxLayout();
    ga->setSpacing(18);
    va->addLayout(ga);
    // The hidden box must still be created: odswiez() looks it up by name and uses the pointer
    // without a check.
    QCheckBox *scalaj = cb(analiza, "cbScalajPostojeZatrzymania");
    scalaj->setVisible(false); // kept in the record and templates, not offered
    // Items of a braced list are evaluated from left to right, so the boxes are created in the
    // order they are shown, and Qt's default tab order follows creation.
    column(ga, QStringLiteral("Zdarzenia"), analiza,
           {cb(analiza, "cbJazdaPostoj"), indented(cb(analiza, "cbZatrzymanie")),
            cb(analiza, "cbBrakJazd"), cb(analiza, "cbObszar"), cb(analiza, "cbKomponent"),
            cb(analiza, "cbTankowanie"), cb(analiza, "cbUbytki"), cb(analiza, "cbFakTank"),
            cb(analiza, "cbZagr"), cb(analiza, "cbBrakDanych"), cb(analiza, "cbSumyDzienne"),
            cb(analiza, "cbDniTygodnia")});
    column(ga, QStringLiteral("Alarmy i komunikator"), analiza,
           {cb(analiza, "cbAlarmTemp"), cb(analiza, "cbAlarmV"), cb(analiza, "cbAlarmRPM"),
            cb(analiza, "cbPomiaryOkresowe"), cb(analiza, "cbRQ1"),
            indented(cb(analiza, "cbRq1Sluzb")), cb(analiza, "cbAktKier")});
    auto *linie = new QWidget(analiza);
    auto *gl = new QGridLayout(linie);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setHorizontalSpacing(12);
    gl->setVerticalSpacing(2);
    // Twelve boxes fill two columns of six from top to bottom. For n = 7 the name is "cbLiniaIn8"
    // and the cell is row 7 % 6 = 1, column 7 / 6 = 1. The Latin-1 buffer is a temporary that
    // lives until the end of the whole statement, so cb() may read the pointer but must not keep
    // it.
    for (int n = 0; n < 12; ++n)
        gl->addWidget(cb(linie, QStringLiteral("cbLiniaIn%1").arg(n + 1).toLatin1().constData()),
                      n % 6, n / 6);
    column(ga, QStringLiteral("Aktywacje wejść"), analiza,
           {linie, cb(analiza, "cbRowniezLinieOff")});
    bWszystko = velmo::dialogButton(QStringLiteral("Wszystko"), analiza);
    bNic = velmo::dialogButton(QStringLiteral("Nic"), analiza);
    va->addLayout(velmo::buttonRowLeft({bWszystko, bNic}));
    lay->addWidget(analiza);

    auto [left, right] = velmo::twoColumns(lay);

    left->addWidget(dodajLicznikKilometrow(panel));

    auto [filtry, gf] = velmo::fieldGroup(left, QStringLiteral("Jazdy i postoje"), panel);
    ed(filtry, gf, 0, "eJazdaMinV");
    ed(filtry, gf, 1, "ePostojMinV");
    ed(filtry, gf, 2, "eProgPromienia");

    auto *dni = new QGroupBox(QStringLiteral("Tylko dni tygodnia: "), panel);
    auto *hd = new QHBoxLayout(dni);
    hd->setSpacing(10);
    // The names must be spelled exactly as in the field list, with the mixed case they have here,
    // because cb() finds the description by name.
    for (const char *d : {"cbPN", "cbWt", "cbSr", "cbCw", "cbPt", "cbSo", "cbNd"})
        hd->addWidget(cb(dni, d));
    hd->addStretch(1);
    left->addWidget(dni);

    auto *lokalizacja = new QGroupBox(QStringLiteral("Lokalizacja"), panel);
    auto *vl = new QVBoxLayout(lokalizacja);
    vl->setSpacing(2);
    vl->addWidget(cb(lokalizacja, "cbAutoAdres"));
    vl->addWidget(cb(lokalizacja, "cbAutoPrzejUlic"));
    left->addWidget(lokalizacja);
    left->addWidget(cb(panel, "cbWielePojazdow"));
    left->addStretch(1);

    auto [obszary, go] = velmo::fieldGroup(right, QStringLiteral("Pobyty w obszarach"), panel);
    // The minimum stay controls take the whole of row 0, four grid columns wide, so the single
    // field below starts at row 1.
    go->addLayout(dodajMinCzasy(obszary, pola), 0, 0, 1, 4);
    ed(obszary, go, 1, "eMinCzasOpuszczenia");

    // business and private driving, kept in "evrprzej.cfx"
    auto [sluzbowe, gs]
            = velmo::fieldGroup(right, QStringLiteral("Jazdy służbowe / prywatne"), panel, 3, 2);
    // These two boxes pass their own captions instead of taking them from pola, because their
    // values belong to the separate business and private settings. They span three columns so that
    // their long texts do not widen the label column of the rows below.
    gs->addWidget(dodajPrzelacznik(sluzbowe, QStringLiteral("cbSluzbPryw"),
                                   QStringLiteral("Rozróźniaj jazdy prywatne / służbowe")),
                  0, 0, 1, 3);
    gs->addWidget(dodajPrzelacznik(sluzbowe, QStringLiteral("cbOkresySP"),
                                   QStringLiteral("Okresy służbowe / prywatne definiowane "
                                                  "czynnościami:")),
                  1, 0, 1, 3);
    dodajPole(sluzbowe, gs, 2, QStringLiteral("eOkresySPSluzb"),
              QStringLiteral("Rozpoczęcie służbowego:"), QString(), 200)
            ->setAlignment(Qt::AlignLeft);
    dodajPole(sluzbowe, gs, 3, QStringLiteral("eOkresySPPryw"),
              QStringLiteral("Rozpoczęcie prywatnego:"), QString(), 200)
            ->setAlignment(Qt::AlignLeft);
    // Both edits are fetched from Pola by name, which works because dodajPole() has registered
    // them. The limit keeps the typed text within the length the options allow for it; without it
    // the user could enter more than the stored field takes.
    for (const char *n : {"eOkresySPSluzb", "eOkresySPPryw"})
        Pola.value(QString::fromLatin1(n))->setMaxLength(EV_Przej_Opcje::kDlugoscTekstu);
    auto *nastepna = new QHBoxLayout();
    nastepna->setSpacing(6);
    nastepna->addWidget(new QLabel(QStringLiteral("Następna jazda jest służbową do "), sluzbowe));
    // This edit stands in the middle of a sentence, between two labels, so it is built by hand and
    // not through dodajPole(). It therefore has to be put into Pola here under its object name, or
    // code that goes through that map would miss it.
    auto *eNext = new QLineEdit(sluzbowe);
    eNext->setObjectName(QStringLiteral("eJazdaSluzbNext"));
    eNext->setFixedWidth(48);
    eNext->setAlignment(Qt::AlignRight);
    Pola.insert(eNext->objectName(), eNext);
    nastepna->addWidget(eNext);
    nastepna->addWidget(new QLabel(QStringLiteral("min. po poprzedniej służbowej"), sluzbowe));
    nastepna->addStretch(1);
    gs->addLayout(nastepna, 4, 0, 1, 3);
    right->addStretch(1);

    dodajOKAnuluj(lay, panel);

    // The two buttons only change the boxes on the form. Nothing is stored until the dialog is
    // accepted.
    connect(bWszystko, &QPushButton::clicked, this, [this] { ZaznaczWszystko(true); });
    connect(bNic, &QPushButton::clicked, this, [this] { ZaznaczWszystko(false); });
    // Connecting here is possible only because cbJazdaPostoj already exists. A change made by
    // ZaznaczWszystko() also arrives through this signal, so the dependent boxes follow it without
    // a call of their own.
    connect(Przelaczniki.value(QStringLiteral("cbJazdaPostoj")), &QCheckBox::toggled, this,
            &TOEV_Przej_Opcje::odswiez);

    PokazOpcje();
}

// Keeps the two boxes that depend on cbJazdaPostoj usable only while it is checked. Their checked
// state is left alone, so switching the main box off and on again brings back the earlier choice.
// All three lookups are used without a null check, so the constructor must have created these
// boxes.
void TOEV_Przej_Opcje::odswiez()
{
    const bool on = Przelaczniki.value(QStringLiteral("cbJazdaPostoj"))->isChecked();
    Przelaczniki.value(QStringLiteral("cbZatrzymanie"))->setEnabled(on);
    Przelaczniki.value(QStringLiteral("cbScalajPostojeZatrzymania"))->setEnabled(on);
}

// Sets the boxes listed by PrzelacznikiAnalizy() to one state; the weekday, location and business
// driving boxes change only if that list names them. A listed name without a box on the form is
// skipped, so the list may be longer than the form.
void TOEV_Przej_Opcje::ZaznaczWszystko(bool on)
{
    for (const QString &n : EV_Przej_Opcje::PrzelacznikiAnalizy()) {
        if (QCheckBox *b = Przelaczniki.value(n))
            b->setChecked(on);
    }
}

// Writes what the controls show now, not what was last saved, because the values are taken from
// Formularz(). Changes that have not been accepted therefore go into the template too.
void TOEV_Przej_Opcje::ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const
{
    Opcje.ZapiszDoSzablonu(Formularz(), szablony);
}

// A failed save is reported, but the form is refreshed in both cases, so it shows what Opcje holds
// after the attempt and not the state from before the template.
void TOEV_Przej_Opcje::WczytajZSzablonu(velmo::OptionTemplates &szablony)
{
    // the template's controls over the current ones, then saved and loaded again
    if (!Opcje.WczytajZSzablonu(Formularz(), szablony))
        komunikatBleduZapisu();
    PokazOpcje();
}
