/*
 * Builds the modal options dialog of the vehicle operation report and moves its state between the
 * controls, the option record and the stored files. The constructor registers switches, radio
 * buttons and edits by object name, and Formularz() and UstawFormularz() walk those maps, so the
 * name is what ties a control to its form entry. Loading runs from the files through Opcje to the
 * controls; saving hands a snapshot of the controls to Opcje.Zapisz(). Since done() reads the
 * files again, anything to be kept has to be written before the dialog closes.
 */
#include "reporting/ui/EV_ROgol_Opcje.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "reporting/ui/EV_ROgol_Opcje_MinTObs.h"
#include "shell/SzablonyOpcji.h"
#include "shell/ui/DialogLayout.h"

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

namespace {

// Searches the option table for the entry whose control name matches. A name the table does not
// list gives nullptr, so a caller must test the result before taking a caption or unit from it.
const PoleOpcjiROgol *pole(const QString &name)
{
    for (const PoleOpcjiROgol &p : PolaOpcjiROgol()) {
        if (name == QLatin1String(p.kontrolka))
            return &p;
    }
    return nullptr;
}

} // namespace

// Creates the controls, then wires the buttons, then fills the controls. The helpers cb, ed and rb
// each create a control and enter it in the map of its kind; a control created without them would
// take no part in loading, saving or templates.
TOEV_ROgol_Opcje::TOEV_ROgol_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOEV_ROgol_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(12, 10, 12, 10);
    lay->setSpacing(8);

    // The caption comes from the option table; a switch the table does not know shows its object
    // name instead.
    auto cb = [this](QWidget *owner, const char *name) {
        const QString n = QString::fromLatin1(name);
        const PoleOpcjiROgol *p = pole(n);
        auto *box = new QCheckBox(p ? QString::fromUtf8(p->podpis) : n, owner);
        box->setObjectName(n);
        Przelaczniki.insert(n, box);
        return box;
    };
    // Lays out one edit as a grid row: caption in column 0, edit in column 1, unit in column 2. A
    // caption passed in wins over the table's, as for eOdplatnosc, while the unit still comes from
    // the table.
    auto ed = [this](QWidget *owner, QGridLayout *grid, int row, const char *name,
                     const QString &caption = QString()) {
        const QString n = QString::fromLatin1(name);
        const PoleOpcjiROgol *p = pole(n);
        auto *edit = new QLineEdit(owner);
        edit->setObjectName(n);
        edit->setFixedWidth(64);
        edit->setAlignment(Qt::AlignRight);
        Pola.insert(n, edit);
        grid->addWidget(
                new QLabel(caption.isEmpty() && p ? QString::fromUtf8(p->podpis) : caption, owner),
                row, 0);
        grid->addWidget(edit, row, 1);
        // The unit is a C string, so testing its first character leaves the label out when the
        // unit is empty.
        if (p && *p->jednostka)
            grid->addWidget(new QLabel(QString::fromUtf8(p->jednostka), owner), row, 2);
        return edit;
    };
    auto rb = [this](QWidget *owner, const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, owner);
        r->setObjectName(QString::fromLatin1(name));
        Radia.insert(r->objectName(), r);
        return r;
    };
    // Puts a bold heading in row 0 and the items below it from row 1 on, so a list of 14 switches
    // fills rows 1 to 14.
    auto column = [](QGridLayout *grid, int col, const QString &title, QWidget *owner,
                     const std::vector<QWidget *> &items) {
        auto *t = new QLabel(title, owner);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        grid->addWidget(t, 0, col);
        int row = 1;
        for (QWidget *w : items)
            grid->addWidget(w, row++, col);
    };

    // "Analizuj: "
    auto *analiza = new QGroupBox(QStringLiteral("Analizuj: "), panel);
    auto *ga = new QGridLayout(analiza);
    ga->setHorizontalSpacing(18);
    ga->setVerticalSpacing(2);
    column(ga, 0, QStringLiteral("Zdarzenia"), analiza,
           {cb(analiza, "cbJazda"), cb(analiza, "cbObszar"), cb(analiza, "cbIdent"),
            cb(analiza, "cbOkres"), cb(analiza, "cbTankowania"), cb(analiza, "cbUbytki"),
            cb(analiza, "cbTemp"), cb(analiza, "cbRPMMax"), cb(analiza, "cbMaxV"),
            cb(analiza, "cbKrajZagr"), cb(analiza, "cbSkokLKM"), cb(analiza, "cbSkokLPAL"),
            cb(analiza, "cbPomiarOkresowy"), cb(analiza, "cbObrotyJalowe")});
    std::vector<QWidget *> inputs;
    // Gives cbLiniaIn1 to cbLiniaIn12. The temporary byte array lives until the end of the whole
    // expression, and cb copies the name into a QString before that, so the pointer stays valid
    // for the call.
    for (int n = 1; n <= 12; ++n)
        inputs.push_back(cb(analiza, QStringLiteral("cbLiniaIn%1").arg(n).toLatin1().constData()));
    column(ga, 1, QStringLiteral("Aktywacje wejść"), analiza, inputs);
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
    // Row 16 lies below the longest lists, which end in row 14, and the buttons span all three
    // columns.
    ga->addLayout(velmo::buttonRowLeft({bZaznacz, bOdznacz}), 16, 0, 1, 3);
    lay->addWidget(analiza);

    auto *columns = new QHBoxLayout();
    columns->setSpacing(10);
    auto *left = new QVBoxLayout();
    auto *right = new QVBoxLayout();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    lay->addLayout(columns);

    // the odometer source
    auto *licznik = new QGroupBox(QStringLiteral("Licznik kilometrów: "), panel);
    auto *gl = new QHBoxLayout(licznik);
    // A button group is exclusive by default, so checking one source clears the previous one.
    // ZrodloLicznika() relies on this when it tests the buttons one after another.
    auto *lkm = new QButtonGroup(this);
    for (auto [name, caption] :
         {std::pair{"rbLKM1", "GPS-programowy"}, std::pair{"rbLKM2", "Licznik Samochodu"},
          std::pair{"rbLKM3", "Tacho analogowe"}}) {
        QRadioButton *r = rb(licznik, name, QString::fromUtf8(caption));
        lkm->addButton(r);
        gl->addWidget(r);
    }
    gl->addStretch(1);
    left->addWidget(licznik);

    auto *sumy = new QGroupBox(QStringLiteral("Podsumowania"), panel);
    auto *gs = new QVBoxLayout(sumy);
    gs->setSpacing(2);
    for (const char *n :
         {"cbNieUwzgledniajKorLKM", "cbNieUwzgledniajSkokowLPal", "cbNieUwzgledniajSkokowLKM",
          "cbUwzgledniajBrakiLKM", "cbBrakiLKMBrakWysw"})
        gs->addWidget(cb(sumy, n));
    left->addWidget(sumy);

    auto *koszty = new QGroupBox(QStringLiteral("Koszty"), panel);
    auto *gk = new QGridLayout(koszty);
    ed(koszty, gk, 0, "eKosztPaliwa");
    ed(koszty, gk, 1, "eOdplatnosc", QStringLiteral("Odpłatność za kilometr: "));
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
    // Column 3 holds no control of its own and takes the spare width, which keeps caption, edit
    // and unit close together.
    gk->setColumnStretch(3, 1);
    left->addWidget(koszty);
    auto *inne = new QGroupBox(QStringLiteral("Inne"), panel);
    auto *gi = new QVBoxLayout(inne);
    gi->setSpacing(2);
    gi->addWidget(cb(inne, "cbDlaKierowcyBrakTank"));
    gi->addWidget(cb(inne, "cbBrakOFFWe"));
    left->addWidget(inne);
    left->addStretch(1);

    auto *obszary = new QGroupBox(QStringLiteral("Pobyty w obszarach"), panel);
    auto *go = new QGridLayout(obszary);
    go->setVerticalSpacing(2);
    go->addWidget(cb(obszary, "cbPominObsZACC"), 0, 0, 1, 4);
    go->addWidget(cb(obszary, "cbPobytyObs_RQ"), 1, 0, 1, 4);
    auto *minRow = new QHBoxLayout();
    minRow->addWidget(cb(obszary, "cbMinTObs1"));
    bUstal = velmo::dialogButton(QStringLiteral("Ustal"), obszary);
    minRow->addWidget(bUstal);
    minRow->addStretch(1);
    go->addLayout(minRow, 2, 0, 1, 4);
    ed(obszary, go, 3, "eMinCzasOpuszczenia");
    go->setColumnStretch(3, 1);
    right->addWidget(obszary);

    auto *jazdy = new QGroupBox(QStringLiteral("Jazdy"), panel);
    auto *gj = new QGridLayout(jazdy);
    gj->setVerticalSpacing(3);
    ed(jazdy, gj, 0, "eJazdaMinV");
    gj->addWidget(cb(jazdy, "cbProgiJazd"), 1, 0, 1, 4);
    ed(jazdy, gj, 2, "eJazdaProg1");
    ed(jazdy, gj, 3, "eJazdaProgT1");
    ed(jazdy, gj, 4, "eJazdaProg2");
    ed(jazdy, gj, 5, "eJazdaProgT2");
    gj->setColumnStretch(3, 1);
    right->addWidget(jazdy);

    auto *okres = new QGroupBox(QStringLiteral("Dopasowanie okresu"), panel);
    auto *gd = new QGridLayout(okres);
    gd->setVerticalSpacing(3);
    gd->addWidget(cb(okres, "cbNiedopOkrAutoWykryw"), 0, 0, 1, 4);
    ed(okres, gd, 1, "eNiedopOkrMinOkr");
    ed(okres, gd, 2, "eNiedopOkrMaxRozb");
    gd->setColumnStretch(3, 1);
    right->addWidget(okres);
    right->addStretch(1);

    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    edytujMinCzasy = [this](TRekListaIndeks<TRekMinCzasObszaru> &list) {
        velmo::editMinimumStays(this, list);
    };
    // Sets the analysis switches to one state. A listed name without a control in this dialog
    // gives a null pointer and is skipped.
    auto all = [this](bool on) {
        for (const QString &n : PrzelacznikiAnalizy()) {
            if (QCheckBox *b = Przelaczniki.value(n))
                b->setChecked(on);
        }
        // Both buttons clear this switch, so even after "Zaznacz wszystko" the minimum stays are
        // off and "Ustal" is disabled.
        Przelaczniki.value(QStringLiteral("cbMinTObs1"))->setChecked(false);
        odswiezUstal();
    };
    // The lambda is a local of the constructor, so each connection holds its own copy; a reference
    // would dangle once the constructor returns.
    connect(bZaznacz, &QPushButton::clicked, this, [all] { all(true); });
    connect(bOdznacz, &QPushButton::clicked, this, [all] { all(false); });
    for (const char *n : {"cbMinTObs1", "cbNieUwzgledniajKorLKM"})
        connect(Przelaczniki.value(QString::fromLatin1(n)), &QCheckBox::toggled, this,
                &TOEV_ROgol_Opcje::odswiezUstal);
    connect(bUstal, &QPushButton::clicked, this, &TOEV_ROgol_Opcje::EdytujMinCzasy);
    // The write has to come before accept(): accept() ends in done(), which loads the files again
    // and would otherwise replace the new choices with the old ones. The dialog closes even when
    // the write failed; the user has then seen the message, and the values are again those the
    // files give.
    connect(bOK, &QPushButton::clicked, this, [this] {
        Opcje.Zaakceptowano = 1;
        ZapiszZKomunikatem();
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it needs the registered controls. It shows the record as it stands after
    // construction; the constructor does not call Wczytaj().
    PokazOpcje();
}

// "Ustal" can be pressed only while the minimum stays are switched on.
void TOEV_ROgol_Opcje::odswiezUstal()
{
    bUstal->setEnabled(Przelaczniki.value(QStringLiteral("cbMinTObs1"))->isChecked());
}

// Takes a snapshot of the controls. Switches and radio buttons share one map, so their names must
// differ from each other; with the analogue tacho chosen it holds rbLKM1 false, rbLKM2 false and
// rbLKM3 true. Texts are copied as typed, without any check or conversion here.
TFormularzOpcjiROgol TOEV_ROgol_Opcje::Formularz() const
{
    TFormularzOpcjiROgol f;
    for (auto it = Przelaczniki.begin(); it != Przelaczniki.end(); ++it)
        f.przelaczniki.insert(it.key(), it.value()->isChecked());
    for (auto it = Radia.begin(); it != Radia.end(); ++it)
        f.przelaczniki.insert(it.key(), it.value()->isChecked());
    for (auto it = Pola.begin(); it != Pola.end(); ++it)
        f.teksty.insert(it.key(), it.value()->text());
    return f;
}

// Walks the dialog's controls and not the form's entries, so a form entry with no matching control
// is ignored.
void TOEV_ROgol_Opcje::UstawFormularz(const TFormularzOpcjiROgol &f)
{
    for (auto it = Przelaczniki.begin(); it != Przelaczniki.end(); ++it)
        it.value()->setChecked(f.przelacznik(it.key()));
    for (QRadioButton *r : std::as_const(Radia)) {
        // a group lets no button be cleared by itself: drop the exclusivity for a moment
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    for (auto it = Radia.begin(); it != Radia.end(); ++it)
        it.value()->setChecked(f.przelacznik(it.key()));
    for (QRadioButton *r : std::as_const(Radia))
        r->setAutoExclusive(true);
    for (auto it = Pola.begin(); it != Pola.end(); ++it)
        it.value()->setText(f.tekst(it.key()));
    // toggled is emitted only when a state really changes, so the button is refreshed here for the
    // case where cbMinTObs1 kept its value.
    odswiezUstal();
}

void TOEV_ROgol_Opcje::PokazOpcje()
{
    UstawFormularz(EV_ROgol_Opcje::PokazOpcje(Opcje.Rekord));
}

// Replaces both the record and the controls, so edits not yet written are lost.
void TOEV_ROgol_Opcje::Wczytaj()
{
    Opcje.Wczytaj();
    PokazOpcje();
}

void TOEV_ROgol_Opcje::ZapiszZKomunikatem()
{
    if (!Zapisz())
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać opcji raportu (evrogol.bic)."),
                           QStringLiteral("Błąd"));
}

bool TOEV_ROgol_Opcje::Zapisz()
{
    return Opcje.Zapisz(Formularz());
}

// Gives 1 for rbLKM1, 3 for rbLKM3 and 2 in every other case. It reads the buttons and not the
// record, so a choice not yet saved already counts.
int TOEV_ROgol_Opcje::ZrodloLicznika() const
{
    if (Radia.value(QStringLiteral("rbLKM1"))->isChecked())
        return 1;
    if (Radia.value(QStringLiteral("rbLKM3"))->isChecked())
        return 3;
    return 2;
}

// Stores what the controls show now, including edits not yet written to the files.
void TOEV_ROgol_Opcje::ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const
{
    EV_ROgol_Opcje::ZapiszDoSzablonu(Formularz(), szablony);
}

// Takes the template through the controls into the files and back into the record. If the write
// fails, the final Wczytaj() replaces the template's values in the controls with what the files
// give.
void TOEV_ROgol_Opcje::WczytajZSzablonu(velmo::OptionTemplates &szablony)
{
    UstawFormularz(EV_ROgol_Opcje::FormularzZSzablonu(szablony));
    ZapiszZKomunikatem(); // the template is applied through the files: a failed write is told
    Wczytaj();
}

// The editor changes the instance's list directly. The list has no control of its own, so
// Formularz() does not carry it. An empty function makes the call do nothing.
void TOEV_ROgol_Opcje::EdytujMinCzasy()
{
    if (edytujMinCzasy)
        edytujMinCzasy(Opcje.MinCzasy);
}

void TOEV_ROgol_Opcje::showEvent(QShowEvent *event)
{
    // Reset at each showing, so that an earlier "OK" is not taken for the answer to this one.
    Opcje.Zaakceptowano = 0;
    odswiezUstal();
    QDialog::showEvent(event);
    bOK->setFocus(Qt::OtherFocusReason);
}

// accept() and reject() both end here. The base call comes first and emits finished() with
// accepted() or rejected(), so slots connected directly to them run before the values are read
// again.
void TOEV_ROgol_Opcje::done(int result)
{
    QDialog::done(result);
    // every close, by any means, takes the stored values again
    Wczytaj();
}
