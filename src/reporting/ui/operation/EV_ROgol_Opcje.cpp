/*
 * Lays out the options dialog of the operation report and ties its switches together. The
 * constructor creates the controls through base class helpers, mostly from the table
 * PolaOpcjiROgol, and later code finds the switches again by name in Przelaczniki. Loading the
 * values comes last, when the controls and their connections exist. Templates go through the form:
 * saving hands the current form over, while applying one fills the form, writes it to the files
 * and loads it back.
 */
#include "reporting/ui/operation/EV_ROgol_Opcje.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"
#include "shell/SzablonyOpcji.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOEV_ROgol_Opcje::TOEV_ROgol_Opcje(QWidget *parent)
    : EventReportOptionsDialog(parent,
                               QStringLiteral("Nie udało się zapisać opcji raportu (evrogol.bic)."))
{
    setObjectName(QStringLiteral("TOEV_ROgol_Opcje"));
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(12, 10, 12, 10);
    lay->setSpacing(8);

    // The name is the key for later lookups in Przelaczniki, so renaming a switch means changing
    // those strings too.
    auto cb = [this](QWidget *owner, const char *name) {
        return dodajPrzelacznik(owner, PolaOpcjiROgol(), name);
    };
    // Without a caption the table supplies everything. With one, as for eOdplatnosc, only the unit
    // is taken from the table, and a name not found there gets an empty unit.
    auto ed = [this](QWidget *owner, QGridLayout *grid, int row, const char *name,
                     const QString &caption = QString()) {
        if (caption.isEmpty())
            return dodajPole(owner, grid, row, PolaOpcjiROgol(), name);
        const PoleOpcjiROgol *p
                = velmo::findOptionField(PolaOpcjiROgol(), QString::fromLatin1(name));
        return dodajPole(owner, grid, row, QString::fromLatin1(name), caption,
                         p ? QString::fromUtf8(p->jednostka) : QString());
    };
    auto rb = [this](QWidget *owner, const char *name, const QString &caption) {
        return dodajRadio(owner, QString::fromLatin1(name), caption);
    };
    // The title takes row 0 and the items follow from row 1, so a list of 14 fills rows 1 to 14.
    auto column = [](QGridLayout *grid, int col, const QString &title, QWidget *owner,
                     const std::vector<QWidget *> &items) {
        grid->addWidget(velmo::columnTitle(title, owner), 0, col);
        int row = 1;
        for (QWidget *w : items)
            grid->addWidget(w, row++, col);
    };

    // "Analizuj: "
    auto *analiza = new QGroupBox(QStringLiteral("Analizuj: "), panel);
    auto *ga = new QGridLayout(analiza);
    ga->setHorizontalSpacing(18);
    ga->setVerticalSpacing(2);
    // A braced list is evaluated left to right, so these switches are created from top to bottom.
    column(ga, 0, QStringLiteral("Zdarzenia"), analiza,
           {cb(analiza, "cbJazda"), cb(analiza, "cbObszar"), cb(analiza, "cbIdent"),
            cb(analiza, "cbOkres"), cb(analiza, "cbTankowania"), cb(analiza, "cbUbytki"),
            cb(analiza, "cbTemp"), cb(analiza, "cbRPMMax"), cb(analiza, "cbMaxV"),
            cb(analiza, "cbKrajZagr"), cb(analiza, "cbSkokLKM"), cb(analiza, "cbSkokLPAL"),
            cb(analiza, "cbPomiarOkresowy"), cb(analiza, "cbObrotyJalowe")});
    std::vector<QWidget *> inputs;
    // Names run from cbLiniaIn1 to cbLiniaIn12. The Latin-1 temporary lives only until the end of
    // this statement, so its pointer must not be stored in a variable for later use.
    for (int n = 1; n <= 12; ++n)
        inputs.push_back(cb(analiza, QStringLiteral("cbLiniaIn%1").arg(n).toLatin1().constData()));
    column(ga, 1, QStringLiteral("Aktywacje wejść"), analiza, inputs);
    // Created ahead of its column because it gets a left margin before being placed second in the
    // list.
    QCheckBox *autoAdres = cb(analiza, "cbAutoAdres");
    autoAdres->setContentsMargins(16, 0, 0, 0);
    column(ga, 2, QStringLiteral("Kolumny szczegółów"), analiza,
           {cb(analiza, "cbPozycja"), autoAdres, cb(analiza, "cbZdarzenie"), cb(analiza, "cbStan"),
            cb(analiza, "cbPaliwo"), cb(analiza, "cbLicznik"), cb(analiza, "cbLicznikPal"),
            cb(analiza, "cbTemp1a"), cb(analiza, "cbTemp2"), cb(analiza, "cbTemp3"),
            cb(analiza, "cbTemp4"), cb(analiza, "cbTemp5"), cb(analiza, "cbTemp6"),
            cb(analiza, "cbNapiecie")});
    bZaznacz = velmo::dialogButton(QStringLiteral("Zaznacz wszystko"), analiza);
    bOdznacz = velmo::dialogButton(QStringLiteral("Odznacz wszystko"), analiza);
    // Row 16 lies below the longest columns, which end at row 14; a column of 16 items would run
    // into the buttons.
    ga->addLayout(velmo::buttonRowLeft({bZaznacz, bOdznacz}), 16, 0, 1, 3);
    lay->addWidget(analiza);

    auto [left, right] = velmo::twoColumns(lay);

    left->addWidget(dodajLicznikKilometrow(panel));

    auto *sumy = new QGroupBox(QStringLiteral("Podsumowania"), panel);
    auto *gs = new QVBoxLayout(sumy);
    gs->setSpacing(2);
    for (const char *n :
         {"cbNieUwzgledniajKorLKM", "cbNieUwzgledniajSkokowLPal", "cbNieUwzgledniajSkokowLKM",
          "cbUwzgledniajBrakiLKM", "cbBrakiLKMBrakWysw"})
        gs->addWidget(cb(sumy, n));
    left->addWidget(sumy);

    auto [koszty, gk] = velmo::fieldGroup(left, QStringLiteral("Koszty"), panel, -1);
    ed(koszty, gk, 0, "eKosztPaliwa");
    ed(koszty, gk, 1, "eOdplatnosc", QStringLiteral("Odpłatność za kilometr: "));
    // The group makes the two choices exclude each other. It neither places nor owns the buttons,
    // hence the separate row layout.
    auto *odpl = new QButtonGroup(this);
    QRadioButton *praca = rb(koszty, "rbOdplatnoscPraca", QStringLiteral("Za pracę"));
    QRadioButton *pozostale = rb(koszty, "rbOdplatnoscPozostale", QStringLiteral("Za pozostałe"));
    odpl->addButton(praca);
    odpl->addButton(pozostale);
    auto *odplRow = new QHBoxLayout();
    odplRow->addWidget(praca);
    odplRow->addWidget(pozostale);
    odplRow->addStretch(1);
    gk->addLayout(odplRow, 2, 0, 1, 3);
    auto *inne = new QGroupBox(QStringLiteral("Inne"), panel);
    auto *gi = new QVBoxLayout(inne);
    gi->setSpacing(2);
    gi->addWidget(cb(inne, "cbDlaKierowcyBrakTank"));
    gi->addWidget(cb(inne, "cbBrakOFFWe"));
    left->addWidget(inne);
    // The stretch takes up the spare height, so the groups stay at the top when the two columns
    // differ in length.
    left->addStretch(1);

    auto [obszary, go] = velmo::fieldGroup(right, QStringLiteral("Pobyty w obszarach"), panel, 2);
    go->addWidget(cb(obszary, "cbPominObsZACC"), 0, 0, 1, 4);
    go->addWidget(cb(obszary, "cbPobytyObs_RQ"), 1, 0, 1, 4);
    // No cb call here creates cbMinTObs1; it has to come from the base's helpers, and the lookups
    // below rely on it being there.
    go->addLayout(dodajMinCzasy(obszary, PolaOpcjiROgol()), 2, 0, 1, 4);
    ed(obszary, go, 3, "eMinCzasOpuszczenia");

    auto [jazdy, gj] = velmo::fieldGroup(right, QStringLiteral("Jazdy"), panel);
    ed(jazdy, gj, 0, "eJazdaMinV");
    // Rows are numbered by hand: this switch takes row 1, so the thresholds start at 2, and an
    // inserted field shifts those after it.
    gj->addWidget(cb(jazdy, "cbProgiJazd"), 1, 0, 1, 4);
    ed(jazdy, gj, 2, "eJazdaProg1");
    ed(jazdy, gj, 3, "eJazdaProgT1");
    ed(jazdy, gj, 4, "eJazdaProg2");
    ed(jazdy, gj, 5, "eJazdaProgT2");

    auto [okres, gd] = velmo::fieldGroup(right, QStringLiteral("Dopasowanie okresu"), panel);
    gd->addWidget(cb(okres, "cbNiedopOkrAutoWykryw"), 0, 0, 1, 4);
    ed(okres, gd, 1, "eNiedopOkrMinOkr");
    ed(okres, gd, 2, "eNiedopOkrMaxRozb");
    right->addStretch(1);

    dodajOKAnuluj(lay, panel);

    // Serves both buttons. Names from PrzelacznikiAnalizy that have no checkbox are skipped.
    auto all = [this](bool on) {
        for (const QString &n : PrzelacznikiAnalizy()) {
            if (QCheckBox *b = Przelaczniki.value(n))
                b->setChecked(on);
        }
        // Cleared for "Zaznacz wszystko" as well: the minimum stays are not part of selecting
        // everything.
        Przelaczniki.value(QStringLiteral("cbMinTObs1"))->setChecked(false);
        // Called explicitly because toggled is not emitted when the box was already clear.
        odswiez();
    };
    // The helper is captured by value, since the local all is gone once the constructor returns.
    connect(bZaznacz, &QPushButton::clicked, this, [all] { all(true); });
    connect(bOdznacz, &QPushButton::clicked, this, [all] { all(false); });
    for (const char *n : {"cbMinTObs1", "cbNieUwzgledniajKorLKM"})
        connect(Przelaczniki.value(QString::fromLatin1(n)), &QCheckBox::toggled, this,
                &TOEV_ROgol_Opcje::odswiez);

    // Kept last: the values need the finished controls, and a box changed while loading already
    // reaches odswiez through toggled.
    PokazOpcje();
}

void TOEV_ROgol_Opcje::odswiez()
{
    // Dereferenced without a check, so this must not run before cbMinTObs1 and bUstal exist.
    bUstal->setEnabled(Przelaczniki.value(QStringLiteral("cbMinTObs1"))->isChecked());
}

void TOEV_ROgol_Opcje::ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const
{
    // The qualifier is needed: inside this class the bare name means this one-argument method.
    EV_ROgol_Opcje::ZapiszDoSzablonu(Formularz(), szablony);
}

void TOEV_ROgol_Opcje::WczytajZSzablonu(velmo::OptionTemplates &szablony)
{
    // The order matters: the form is filled first, since saving works from it, and loading comes
    // last, so the dialog ends up with what the files really hold, even after a failed write.
    UstawFormularz(EV_ROgol_Opcje::FormularzZSzablonu(szablony));
    ZapiszZKomunikatem(); // the template is applied through the files: a failed write is told
    Wczytaj();
}
