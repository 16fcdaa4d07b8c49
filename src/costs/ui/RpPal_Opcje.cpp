/*
 * Builds and runs a modal dialog that edits one TRekRpPalOpcje record kept in a file. FormCreate
 * loads the record into m_opcje and ustawKontrolki copies it to the controls; on Button1
 * zKontrolek builds a new record from the controls and saves it. The three colours live in their
 * own fields, because the samples are just pictures of them. Closing passes through done(), which
 * loads the file again, so an instance kept between showings starts the next one from the saved
 * state.
 */
#include "costs/ui/RpPal_Opcje.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/ui/DialogLayout.h"
#include "platform/UiServices.h"
#include "tacho/ui/EV_WykresyCzasuPracy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The parent owns the box. The name is copied into a QString, so the caller may pass a buffer that
// lives just for the length of the call, as the weekday loop does.
QCheckBox *rpoPole(QWidget *parent, const char *nazwa, const QString &tekst)
{
    auto *cb = new QCheckBox(tekst, parent);
    cb->setObjectName(QString::fromLatin1(nazwa));
    return cb;
}

// The field takes up to six characters of any kind. What number they stand for is settled when
// zKontrolek passes the text to TRekRpPalOpcje::LiczbaOpcji.
QLineEdit *rpoLiczba(QWidget *parent, const char *nazwa)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setFixedWidth(56);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(6);
    return e;
}

// The fixed size also resizes the widget at once. malujProbke takes the picture size from the
// widget, and it runs from the constructor, before the dialog's layout has been applied.
TProbkaKoloruEV *rpoProbka(QWidget *parent, const char *nazwa)
{
    auto *p = new TProbkaKoloruEV(parent);
    p->setObjectName(QString::fromLatin1(nazwa));
    p->setFixedSize(40, 18);
    return p;
}

// Endings of the object names, not texts for the user: index 0 gives cbWyrPN and rbWyrP1PN, index
// 6 gives cbWyrNd. The order has to match KrotkieNazwyDni and the day arrays of the record, since
// one index is used for them all.
const char *const kRpoDni[7] = {"PN", "Wt", "Sr", "Cw", "Pt", "So", "Nd"};

} // namespace

// Creates the controls, connects them and ends with FormCreate. That call has to stay last,
// because ustawKontrolki uses the control pointers without checking them. The widgets belong to
// their Qt parents, so the pointer members are not to be deleted.
TORpPal_Opcje::TORpPal_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RpPal_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    // Set before anything can be clicked and open to replacement later. An empty result means that
    // no colour was chosen, and wybierzKolor then keeps the current one.
    WybierzKolor = [this](velmo::TColor teraz) {
        return velmo::chooseColour(this, teraz);
    };
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    const auto &dni = Robocze::KrotkieNazwyDni();

    // the weekdays whose rows are highlighted
    auto *gbDni = new QGroupBox(QStringLiteral("Wyróżnianie dni tygodnia"), this);
    auto *ld = new QGridLayout(gbDni);
    auto *wiersz = new QHBoxLayout;
    wiersz->setSpacing(10);
    for (int i = 0; i < 7; ++i) {
        // The joined name needs a variable of its own, since constData() points into it while
        // rpoPole runs.
        const QByteArray nazwa = QByteArray("cbWyr") + kRpoDni[i];
        cbWyrDni[std::size_t(i)]
                = rpoPole(gbDni, nazwa.constData(), velmo::fromCp1250(dni[std::size_t(i)]));
        wiersz->addWidget(cbWyrDni[std::size_t(i)]);
    }
    wiersz->addStretch(1);
    ld->addLayout(wiersz, 0, 0, 1, 3);
    ld->addWidget(new QLabel(QStringLiteral("Kolor wyróżnienia:"), gbDni), 1, 0);
    ImKolorWyr = rpoProbka(gbDni, "ImKolorWyr");
    ld->addWidget(ImKolorWyr, 1, 1);
    // The empty third column takes the spare width, which keeps the label and the sample together
    // on the left.
    ld->setColumnStretch(2, 1);
    lay->addWidget(gbDni);

    // pairs of weekdays and pairs around holidays: kept in the file, hidden when shown
    gbWyrP = new QGroupBox(QStringLiteral("Wyróżnianie par tankowań"), this);
    gbWyrP->setObjectName(QStringLiteral("gbWyrP"));
    auto *lp = new QGridLayout(gbWyrP);
    cbWyrP = rpoPole(gbWyrP, "cbWyrP", QStringLiteral("Wyróżniaj pary tankowań"));
    lp->addWidget(cbWyrP, 0, 0, 1, 8);
    // The fourteen radio buttons share one parent, and Qt would by default let just one of them be
    // checked. Two groups make the first day and the second day separate choices.
    m_grupaP1 = new QButtonGroup(gbWyrP);
    m_grupaP2 = new QButtonGroup(gbWyrP);
    lp->addWidget(new QLabel(QStringLiteral("Pierwszy dzień:"), gbWyrP), 1, 0);
    lp->addWidget(new QLabel(QStringLiteral("Drugi dzień:"), gbWyrP), 2, 0);
    for (int i = 0; i < 7; ++i) {
        const QString tekst = velmo::fromCp1250(dni[std::size_t(i)]);
        rbWyrP1[std::size_t(i)] = new QRadioButton(tekst, gbWyrP);
        rbWyrP1[std::size_t(i)]->setObjectName(QStringLiteral("rbWyrP1")
                                               + QLatin1String(kRpoDni[i]));
        rbWyrP2[std::size_t(i)] = new QRadioButton(tekst, gbWyrP);
        rbWyrP2[std::size_t(i)]->setObjectName(QStringLiteral("rbWyrP2")
                                               + QLatin1String(kRpoDni[i]));
        m_grupaP1->addButton(rbWyrP1[std::size_t(i)]);
        m_grupaP2->addButton(rbWyrP2[std::size_t(i)]);
        // Column 0 holds the row labels, so the days take columns 1 to 7. That is why the check
        // box above them spans 8 columns.
        lp->addWidget(rbWyrP1[std::size_t(i)], 1, i + 1);
        lp->addWidget(rbWyrP2[std::size_t(i)], 2, i + 1);
    }
    lp->addWidget(new QLabel(QStringLiteral("Kolor wyróżnienia:"), gbWyrP), 3, 0);
    ImKolorWyrPar = rpoProbka(gbWyrP, "ImKolorWyrPar");
    lp->addWidget(ImKolorWyrPar, 3, 1, 1, 2);
    lay->addWidget(gbWyrP);

    gbWyrPSwieta = new QGroupBox(QStringLiteral("Wyróżnianie tankowań wokół świąt"), this);
    gbWyrPSwieta->setObjectName(QStringLiteral("gbWyrPSwieta"));
    auto *ls = new QHBoxLayout(gbWyrPSwieta);
    cbWyrPSwieta = rpoPole(gbWyrPSwieta, "cbWyrPSwieta",
                           QStringLiteral("Wyróżniaj pary tankowań wokół świąt"));
    ls->addWidget(cbWyrPSwieta);
    ImKolorWyrSwieta = rpoProbka(gbWyrPSwieta, "ImKolorWyrSwieta");
    ls->addWidget(ImKolorWyrSwieta);
    ls->addStretch(1);
    lay->addWidget(gbWyrPSwieta);

    auto [lewa, prawa] = velmo::twoColumns(lay);

    auto *gbKolumny = new QGroupBox(QStringLiteral("Kolumny"), this);
    auto *lk = new QVBoxLayout(gbKolumny);
    cbKolTankSys = rpoPole(gbKolumny, "cbKolTankSys", QStringLiteral("Tankowania wg systemu"));
    cbKolZuzCan = rpoPole(gbKolumny, "cbKolZuzCan", QStringLiteral("Zużycie wg can"));
    lk->addWidget(cbKolTankSys);
    lk->addWidget(cbKolZuzCan);
    lk->addStretch(1);
    lewa->addWidget(gbKolumny);

    auto *gbPary = new QGroupBox(QStringLiteral("Łączenie faktur z tankowaniami"), this);
    auto *lpar = new QGridLayout(gbPary);
    eMinCzasPowTank = rpoLiczba(gbPary, "eMinCzasPowTank");
    eMaxLPowTank = rpoLiczba(gbPary, "eMaxLPowTank");
    lpar->addWidget(new QLabel(QStringLiteral("Maks. różnica czasu:"), gbPary), 0, 0);
    lpar->addWidget(eMinCzasPowTank, 0, 1);
    lpar->addWidget(new QLabel(QStringLiteral("min"), gbPary), 0, 2);
    lpar->addWidget(new QLabel(QStringLiteral("Dopuszczalna różnica:"), gbPary), 1, 0);
    lpar->addWidget(eMaxLPowTank, 1, 1);
    lpar->addWidget(new QLabel(QStringLiteral("L"), gbPary), 1, 2);
    lpar->setColumnStretch(3, 1);
    lewa->addWidget(gbPary);

    auto *gbPods = new QGroupBox(QStringLiteral("Podsumowania kosztów"), this);
    auto *lpo = new QVBoxLayout(gbPods);
    cbPodsPojKosztUsl
            = rpoPole(gbPods, "cbPodsPojKosztUsl", QStringLiteral("Szczegółowe dla pojazdu"));
    cbPodsPojKoszt = rpoPole(gbPods, "cbPodsPojKoszt", QStringLiteral("Sumaryczne dla pojazdu"));
    cbPodsAllKosztUsl
            = rpoPole(gbPods, "cbPodsAllKosztUsl", QStringLiteral("Szczegółowe dla wszystkich"));
    cbPodsAllKoszt
            = rpoPole(gbPods, "cbPodsAllKoszt", QStringLiteral("Sumaryczne dla wszystkich "));
    // The list copies the pointer values, so the loop has to come after all four boxes have been
    // created.
    for (QCheckBox *cb : {cbPodsPojKosztUsl, cbPodsPojKoszt, cbPodsAllKosztUsl, cbPodsAllKoszt})
        lpo->addWidget(cb);
    lpo->addStretch(1);
    prawa->addWidget(gbPods);

    auto *gbPrc = new QGroupBox(QStringLiteral("Odchylenie średniego zużycia"), this);
    auto *lprc = new QHBoxLayout(gbPrc);
    ePrcWyr = rpoLiczba(gbPrc, "ePrcWyr");
    lprc->addWidget(new QLabel(QStringLiteral("Wyróżniaj powyżej:"), gbPrc));
    lprc->addWidget(ePrcWyr);
    lprc->addWidget(new QLabel(QStringLiteral("%"), gbPrc));
    lprc->addStretch(1);
    prawa->addWidget(gbPrc);

    lay->addStretch(1);
    Button1 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ImKolorWyr, &TProbkaKoloruEV::PodwojneKlikniecie, this,
            [this] { ImKolorWyrDblClick(); });
    connect(ImKolorWyrPar, &TProbkaKoloruEV::PodwojneKlikniecie, this,
            [this] { ImKolorWyrParDblClick(); });
    connect(ImKolorWyrSwieta, &TProbkaKoloruEV::PodwojneKlikniecie, this,
            [this] { ImKolorWyrSwietaDblClick(); });
    FormCreate();
}

// The load comes first, because ustawKontrolki reads nothing but m_opcje.
void TORpPal_Opcje::FormCreate()
{
    m_opcje.Wczytaj();
    ustawKontrolki();
}

// Hiding and disabling a group does not change the checked state of its buttons. zKontrolek
// therefore still reads the loaded values from the hidden groups and writes them back unchanged.
// Clearing m_potwierdzono here makes Potwierdzono() speak of the current showing.
void TORpPal_Opcje::FormShow()
{
    for (QGroupBox *g : {gbWyrP, gbWyrPSwieta}) {
        g->setVisible(false);
        g->setEnabled(false);
    }
    m_potwierdzono = false;
}

// After a cancel this throws away the edits in the controls; after a successful save it reads back
// what was just written. m_potwierdzono is left alone, so the caller can still ask for it once the
// dialog is closed.
void TORpPal_Opcje::FormClose()
{
    m_opcje.Wczytaj();
    ustawKontrolki();
}

void TORpPal_Opcje::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

// accept(), reject(), Escape and the window's close button all end here, which makes it the one
// place for the reload. The base call goes first, so handlers of the dialog's closing signals run
// before m_opcje is loaded again.
void TORpPal_Opcje::done(int r)
{
    QDialog::done(r);
    FormClose();
}

// The reverse of zKontrolek: a field added to the record needs a line in both methods, or saving
// would replace its stored value with the default of a new record.
void TORpPal_Opcje::ustawKontrolki()
{
    const TRekRpPalOpcje &o = m_opcje;
    // an exclusive group cannot clear its last checked button, and a file may have none
    m_grupaP1->setExclusive(false);
    m_grupaP2->setExclusive(false);
    for (std::size_t i = 0; i < 7; ++i) {
        cbWyrDni[i]->setChecked(o.WyrDni[i]);
        rbWyrP1[i]->setChecked(o.WyrP1[i]);
        rbWyrP2[i]->setChecked(o.WyrP2[i]);
    }
    // Exclusivity returns once the stored states are in place, so from here a click on one day
    // clears the other days of its row.
    m_grupaP1->setExclusive(true);
    m_grupaP2->setExclusive(true);
    cbWyrP->setChecked(o.WyrP);
    cbWyrPSwieta->setChecked(o.WyrPSwieta);
    cbKolZuzCan->setChecked(o.KolZuzCan);
    cbKolTankSys->setChecked(o.KolTankSys);
    cbPodsPojKosztUsl->setChecked(o.PodsPojKosztUsl);
    cbPodsPojKoszt->setChecked(o.PodsPojKoszt);
    cbPodsAllKosztUsl->setChecked(o.PodsAllKosztUsl);
    cbPodsAllKoszt->setChecked(o.PodsAllKoszt);
    eMinCzasPowTank->setText(QString::number(o.MinCzasPowTank));
    eMaxLPowTank->setText(QString::number(o.MaxLPowTank));
    ePrcWyr->setText(QString::number(o.PrcWyr));
    // Working copies of the colours. A double click on a sample changes these, while m_opcje keeps
    // the loaded colour until a save succeeds.
    m_kolorWyr = o.KolorWyr;
    m_kolorPary = o.KolorPary;
    m_kolorSwieta = o.KolorSwieta;
    malujProbke(ImKolorWyr, m_kolorWyr);
    malujProbke(ImKolorWyrPar, m_kolorPary);
    malujProbke(ImKolorWyrSwieta, m_kolorSwieta);
}

// Builds a separate record and leaves m_opcje untouched, so a failed save has nothing to undo. The
// hidden groups are read as well, which carries their settings over into the new file.
TRekRpPalOpcje TORpPal_Opcje::zKontrolek() const
{
    TRekRpPalOpcje o;
    for (std::size_t i = 0; i < 7; ++i) {
        o.WyrDni[i] = cbWyrDni[i]->isChecked();
        o.WyrP1[i] = rbWyrP1[i]->isChecked();
        o.WyrP2[i] = rbWyrP2[i]->isChecked();
    }
    o.KolorWyr = m_kolorWyr;
    o.WyrP = cbWyrP->isChecked();
    o.KolorPary = m_kolorPary;
    o.WyrPSwieta = cbWyrPSwieta->isChecked();
    o.KolorSwieta = m_kolorSwieta;
    o.KolZuzCan = cbKolZuzCan->isChecked();
    o.KolTankSys = cbKolTankSys->isChecked();
    o.PodsPojKosztUsl = cbPodsPojKosztUsl->isChecked();
    o.PodsPojKoszt = cbPodsPojKoszt->isChecked();
    o.PodsAllKosztUsl = cbPodsAllKosztUsl->isChecked();
    o.PodsAllKoszt = cbPodsAllKoszt->isChecked();
    // The second argument differs by field: the two pairing limits pass their own default
    // constants, the percentage passes 0.
    o.MinCzasPowTank = TRekRpPalOpcje::LiczbaOpcji(eMinCzasPowTank->text(),
                                                   TRekRpPalOpcje::kDomyslnyLimitMinut);
    o.MaxLPowTank = TRekRpPalOpcje::LiczbaOpcji(eMaxLPowTank->text(),
                                                TRekRpPalOpcje::kDomyslnaTolerancja);
    o.PrcWyr = TRekRpPalOpcje::LiczbaOpcji(ePrcWyr->text(), 0);
    return o;
}

// Saves first and changes the dialog's state afterwards, so a failure leaves m_opcje,
// m_potwierdzono and the edits as they were. On success both members are set before accept(),
// because accept() already runs the closing signals and the reload in done().
void TORpPal_Opcje::Button1Click()
{
    const TRekRpPalOpcje o = zKontrolek();
    QString blad;
    if (!o.Zapisz(&blad)) {
        // the closing would load the old file again: the changes stay in the dialog instead
        velmo::ui().showMessage(
                QStringLiteral("Nie udało się zapisać opcji (%1): %2")
                        .arg(QString::fromLatin1(TRekRpPalOpcje::kNazwaPliku), blad),
                QStringLiteral("Uwaga"), velmo::MessageKind::Error);
        return;
    }
    m_opcje = o;
    m_potwierdzono = true;
    accept();
}

void TORpPal_Opcje::Button2Click()
{
    reject();
}

// kolor refers to one of the three colour fields, so the choice lands where zKontrolek will read
// it. Without a chooser, or when nothing was chosen, both the field and the sample stay as they
// are.
void TORpPal_Opcje::wybierzKolor(TProbkaKoloruEV *probka, velmo::TColor &kolor)
{
    if (!WybierzKolor)
        return;
    if (const std::optional<velmo::TColor> k = WybierzKolor(kolor)) {
        // Keeps the three colour bytes and drops whatever sits above them: 0x02FF8000 becomes
        // 0xFF8000.
        kolor = *k & 0xFFFFFF;
        malujProbke(probka, kolor);
    }
}

void TORpPal_Opcje::ImKolorWyrDblClick()
{
    wybierzKolor(ImKolorWyr, m_kolorWyr);
}

void TORpPal_Opcje::ImKolorWyrParDblClick()
{
    wybierzKolor(ImKolorWyrPar, m_kolorPary);
}

void TORpPal_Opcje::ImKolorWyrSwietaDblClick()
{
    wybierzKolor(ImKolorWyrSwieta, m_kolorSwieta);
}

// The new QImage has undefined pixels until ProbkaKoloru draws into it. The label gets its own
// pixmap, so the image may go when the method ends.
void TORpPal_Opcje::malujProbke(TProbkaKoloruEV *probka, velmo::TColor kolor)
{
    QImage im(probka->width(), probka->height(), QImage::Format_RGB32);
    Robocze::ProbkaKoloru(im, kolor);
    probka->setPixmap(QPixmap::fromImage(im));
}
