/*
 * Builds the analysis parameters dialog and moves values between its controls and Logika, the
 * member holding the parameters being edited. The constructor creates the controls without loading
 * settings; the first showEvent calls FormShow, where Logika supplies a TFormularz and pokaz
 * writes it to the controls. Button2Click goes the other way: formularz gathers the controls,
 * Logika.Zatwierdz receives the result, and the dialog is accepted. Closing passes through done,
 * which calls Logika.FormClose before exec returns, and Edytuj then reads Logika.OK to decide
 * whether the caller's parameters are replaced.
 */
#include "reporting/ui/vehicleoperation/RaportEksploatacjiOpcje.h"

#include "core/Cp1250.h"
#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/PomoceEV.h"
#include "platform/ui/Shots.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

// Starts empty, so the Edytuj overload without a report tests it before calling; it may also
// answer null, which leads to the same fallback.
std::function<const TRaportEksploatacji *()> TORaportEksploatacjiOpcje::ZrodloRaportu;

namespace {

// Makes a check box that paints its own background. The colour goes into the Window role, and
// autoFillBackground must be on, or the box would let the panel show through.
QCheckBox *pole(QWidget *rodzic, const QString &nazwa, const QString &tekst, int r, int g, int b)
{
    auto *c = new QCheckBox(tekst, rodzic);
    c->setObjectName(nazwa);
    // each box lies on its own shade of blue, a step darker down the groups
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, QColor(r, g, b));
    c->setPalette(pal);
    c->setBackgroundRole(QPalette::Window);
    c->setAutoFillBackground(true);
    c->setContentsMargins(4, 1, 4, 1);
    return c;
}

QLabel *naglowek(QWidget *rodzic, const QString &tekst)
{
    auto *l = new QLabel(tekst, rodzic);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The "90" is just a starting text: pokaz overwrites it when the dialog is first shown.
QLineEdit *liczba(QWidget *rodzic, const char *nazwa)
{
    auto *e = new QLineEdit(QStringLiteral("90"), rodzic);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setFixedWidth(48);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TORaportEksploatacjiOpcje::TORaportEksploatacjiOpcje(const TRekParametryAnalizy &parametry,
                                                     const TRaportEksploatacji &raport,
                                                     QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Logika(parametry, raport)
{
    setObjectName(QStringLiteral("TORaportEksploatacjiOpcje"));
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("RaportEksploatacjiOpcje.txt"));
    const auto tekst = [&s](const char *klucz, const char *domyslny) {
        return PomoceVL::SlownikTekstLub(s, klucz, domyslny);
    };
    setWindowTitle(tekst("TytulOkna", "Parametry analizy"));
    setModal(true);

    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    // The controls are parented to the widget that lay is installed on; the nested layouts only
    // position them.
    QWidget *panel = lay->parentWidget();
    auto *gora = new QHBoxLayout;
    gora->setSpacing(12);
    lay->addLayout(gora, 1);

    // the column list
    auto *lewa = new QVBoxLayout;
    lewa->setSpacing(4);
    lewa->addWidget(naglowek(panel, tekst("lwyswkol", "Wyświetlane kolumny:")));
    cbWyswKol1 = new QListWidget(panel);
    cbWyswKol1->setObjectName(QStringLiteral("cbWyswKol1"));
    cbWyswKol1->setFixedWidth(210);
    cbWyswKol1->setUniformItemSizes(true);
    lewa->addWidget(cbWyswKol1, 1);
    // Hidden but still in the layout, where a hidden widget takes no room, so the column list gets
    // the full height.
    auto *wiersze = new QLabel(QStringLiteral("Wyświetlane wiersze:"), panel);
    wiersze->setObjectName(QStringLiteral("lWyswWiersze"));
    wiersze->hide(); // the row kinds are not chosen here
    lewa->addWidget(wiersze);
    gora->addLayout(lewa);

    // the analysis
    auto *prawa = new QVBoxLayout;
    prawa->setSpacing(4);
    prawa->addWidget(naglowek(panel, tekst("lanalizadanych", "Analiza danych:")));
    auto *linie = new QGridLayout;
    linie->setHorizontalSpacing(12);
    linie->setVerticalSpacing(2);
    linie->addWidget(new QLabel(tekst("lanalizawe", "Analiza wejść: "), panel), 0, 0);
    linie->addWidget(new QLabel(tekst("lanalizawy", "Analiza wyjść: "), panel), 0, 1);
    // In no layout, hidden and disabled, yet it must exist: pokaz stores AnalSilnik in it and
    // formularz reads the value back, so the setting survives the round trip through the form.
    cbAnalSilnik = pole(panel, QStringLiteral("cbAnalSilnik"),
                        QStringLiteral("Analiza pracy silnika"), 191, 191, 255);
    cbAnalSilnik->setEnabled(false); // the ignition is always watched
    cbAnalSilnik->hide();
    // One shade per input, used for both red and green with blue kept at 255. The array is sized
    // by kWejscia, so a larger count without more shades would give the extra boxes a zero, which
    // is pure blue.
    static constexpr int kOdcienWe[TRaportEksploatacjiOpcje::kWejscia]
            = {214, 210, 207, 205, 202, 200, 197};
    for (int i = 0; i < TRaportEksploatacjiOpcje::kWejscia; ++i) {
        const int v = kOdcienWe[i];
        // Input boxes are numbered from 2 and grid row 0 holds the headings: i = 0 gives cbAnalWe2
        // with the caption "2", shade (214, 214, 255), in row 1. The number is a temporary caption
        // that pokaz replaces with the input's name.
        cbAnalWe[std::size_t(i)] = pole(panel, QStringLiteral("cbAnalWe%1").arg(i + 2),
                                        QString::number(i + 2), v, v, 255);
        linie->addWidget(cbAnalWe[std::size_t(i)], i + 1, 0);
    }
    static constexpr int kOdcienWy[TRaportEksploatacjiOpcje::kWyjscia] = {178, 174, 171, 168};
    for (int i = 0; i < TRaportEksploatacjiOpcje::kWyjscia; ++i) {
        const int v = kOdcienWy[i];
        // Outputs are numbered from 1, unlike the inputs: i = 0 gives cbAnalWy1, "Wyjście 1", in
        // row 1 of column 1. This caption stays, since pokaz sets only the check state of outputs.
        cbAnalWy[std::size_t(i)] = pole(panel, QStringLiteral("cbAnalWy%1").arg(i + 1),
                                        QStringLiteral("Wyjście %1").arg(i + 1), v, v, 255);
        linie->addWidget(cbAnalWy[std::size_t(i)], i + 1, 1);
    }
    linie->setColumnStretch(0, 1);
    linie->setColumnStretch(1, 1);
    prawa->addLayout(linie);
    prawa->addSpacing(6);

    cbPredkosc = pole(panel, QStringLiteral("cbPredkosc"),
                      tekst("lprzekroczeniav", "Przekroczenia prędkości"), 193, 193, 255);
    prawa->addWidget(cbPredkosc);
    auto *predkosc = new QGridLayout;
    predkosc->setContentsMargins(20, 0, 0, 0);
    predkosc->setHorizontalSpacing(6);
    predkosc->setVerticalSpacing(3);
    // The four labels are kept in an array so that cbPredkoscClick can grey them together with the
    // two number fields.
    EtykietyPredkosci[0] = new QLabel(tekst("lvmax", "Prędkość maksymalna:"), panel);
    eAnom1 = liczba(panel, "eAnom1");
    EtykietyPredkosci[1] = new QLabel(QStringLiteral("km/h"), panel);
    EtykietyPredkosci[2] = new QLabel(tekst("lpomijackrotsze", "Pomijać krótsze niż:"), panel);
    eMaxVProg = liczba(panel, "eMaxVProg");
    EtykietyPredkosci[3] = new QLabel(QStringLiteral("sek"), panel);
    predkosc->addWidget(EtykietyPredkosci[0], 0, 0);
    predkosc->addWidget(eAnom1, 0, 1);
    predkosc->addWidget(EtykietyPredkosci[1], 0, 2);
    predkosc->addWidget(EtykietyPredkosci[2], 1, 0);
    predkosc->addWidget(eMaxVProg, 1, 1);
    predkosc->addWidget(EtykietyPredkosci[3], 1, 2);
    // The empty column 3 takes the spare width, which keeps the units right beside their fields.
    predkosc->setColumnStretch(3, 1);
    prawa->addLayout(predkosc);
    cbEkranTylkoAlarmV
            = new QCheckBox(tekst("cbPozostawAlV", "Pozostaw na ekranie tylko te alarmy"), panel);
    cbEkranTylkoAlarmV->setObjectName(QStringLiteral("cbEkranTylkoAlarmV"));
    auto *alarmy = new QHBoxLayout;
    alarmy->setContentsMargins(20, 0, 0, 0);
    alarmy->addWidget(cbEkranTylkoAlarmV);
    prawa->addLayout(alarmy);
    prawa->addSpacing(6);

    cbAnalizaObszarow = pole(panel, QStringLiteral("cbAnalizaObszarow"),
                             tekst("lobszarinfo", "Informacja o obszarze"), 177, 177, 255);
    cbAnalizaKierowcow = pole(panel, QStringLiteral("cbAnalizaKierowcow"),
                              tekst("lkierowcainfo", "Informacja o kierowcy"), 175, 175, 255);
    // Like cbAnalSilnik, it is in no layout and serves as storage between pokaz and formularz.
    cbDodajInformacjeLokalizacji
            = pole(panel, QStringLiteral("cbDodajInformacjeLokalizacji"),
                   tekst("lpozycjainfo", "Informacja o pozycji"), 170, 170, 255);
    cbDodajInformacjeLokalizacji->hide(); // the address column in the list stands for it
    // what the rows carry besides the lines, under the outputs
    linie->setRowMinimumHeight(TRaportEksploatacjiOpcje::kWyjscia + 1, 10);
    linie->addWidget(cbAnalizaObszarow, TRaportEksploatacjiOpcje::kWyjscia + 2, 1);
    linie->addWidget(cbAnalizaKierowcow, TRaportEksploatacjiOpcje::kWyjscia + 3, 1);
    prawa->addStretch(1);
    gora->addLayout(prawa, 1);

    Button2 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butOK", "O&K"), panel, true);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butCancel", "&Anuluj"), panel);
    Button3->setObjectName(QStringLiteral("Button3"));
    lay->addLayout(velmo::buttonRow({Button2, Button3}));

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The clicked signal comes from the user and not from setChecked, so pokaz has to call
    // cbPredkoscClick itself after loading the state.
    connect(cbPredkosc, &QCheckBox::clicked, this, [this] { cbPredkoscClick(); });
    connect(eAnom1, &QLineEdit::editingFinished, this, [this] { eAnom1Exit(); });
    connect(eMaxVProg, &QLineEdit::editingFinished, this, [this] { eMaxVProgExit(); });

    Robocze::UstawGradientyFormy(this);
    resize(607, 365);
}

// Blocks in exec until the dialog closes. On any outcome other than OK, p is left as it was.
bool TORaportEksploatacjiOpcje::Edytuj(QWidget *parent, TRekParametryAnalizy &p,
                                       const TRaportEksploatacji &raport)
{
    TORaportEksploatacjiOpcje d(p, raport, parent);
    d.exec();
    // The verdict is taken from Logika and not from exec's return value; done has already run
    // FormClose by this point.
    if (d.Logika.OK != 1)
        return false;
    p = d.Logika.Parametry;
    return true;
}

// Falls back in two steps: an empty ZrodloRaportu must not be called, as std::function would
// throw, and a null answer means there is no report to take names from. The local report outlives
// the dialog because the inner call is modal.
bool TORaportEksploatacjiOpcje::Edytuj(QWidget *parent, TRekParametryAnalizy &p)
{
    if (ZrodloRaportu)
        if (const TRaportEksploatacji *r = ZrodloRaportu())
            return Edytuj(parent, p, *r);
    const TRaportEksploatacji raport;
    return Edytuj(parent, p, raport);
}

void TORaportEksploatacjiOpcje::showEvent(QShowEvent *e)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Together with m_pokazany this limits the filling to the first show, so showing the
    // dialog again does not overwrite what the user has edited.
    if (!e->spontaneous() && !m_pokazany) {
        m_pokazany = true;
        // Subtracting the dialog's own centre gives its top left corner: for an available area of
        // 1920 by 1040 at the origin and a dialog of 607 by 365, (959, 519) - (303, 182) = (656,
        // 337).
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
        FormShow();
    }
    QDialog::showEvent(e);
}

// QDialog's accept and reject both end here, which makes it the one place for the closing step.
// FormClose goes first because QDialog::done ends the modal loop and hands control back to Edytuj.
void TORaportEksploatacjiOpcje::done(int r)
{
    Logika.FormClose(); // after "OK", "Anuluj" and the close box alike
    QDialog::done(r);
}

void TORaportEksploatacjiOpcje::pokaz(const TRaportEksploatacjiOpcje::TFormularz &f)
{
    // Without clearing, a second call would append the columns again.
    cbWyswKol1->clear();
    for (const auto &poz : f.Kolumny) {
        // Passing the list as parent appends the item and gives the list ownership. Rows keep the
        // order of f.Kolumny, and formularz reads them back in that order.
        auto *it = new QListWidgetItem(poz.Tytul, cbWyswKol1);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(poz.Zaznaczona ? Qt::Checked : Qt::Unchecked);
        // The list has a fixed width, so a title too long for it can still be read in full here.
        it->setToolTip(poz.Tytul);
    }
    for (int i = 0; i < TRaportEksploatacjiOpcje::kWejscia; ++i) {
        cbAnalWe[std::size_t(i)]->setText(f.NazwyWejsc[std::size_t(i)]);
        cbAnalWe[std::size_t(i)]->setChecked(f.AnalWe[std::size_t(i)]);
    }
    for (int i = 0; i < TRaportEksploatacjiOpcje::kWyjscia; ++i)
        cbAnalWy[std::size_t(i)]->setChecked(f.AnalWy[std::size_t(i)]);
    cbAnalSilnik->setChecked(f.AnalSilnik);
    cbAnalizaObszarow->setChecked(f.AnalizaObszarow);
    cbAnalizaKierowcow->setChecked(f.AnalizaKierowcow);
    cbPredkosc->setChecked(f.Predkosc);
    cbEkranTylkoAlarmV->setChecked(f.EkranTylkoAlarmV);
    cbDodajInformacjeLokalizacji->setChecked(f.DodajInformacjeLokalizacji);
    eAnom1->setText(f.Anom1);
    eMaxVProg->setText(f.MaxVProg);
    cbPredkoscClick();
}

// The reverse of pokaz: a field added to one must be added to the other, or its value is lost when
// the form is confirmed. The speed limit and minimum duration are passed on as the text typed.
TRaportEksploatacjiOpcje::TFormularz TORaportEksploatacjiOpcje::formularz() const
{
    TRaportEksploatacjiOpcje::TFormularz f;
    for (int r = 0; r < cbWyswKol1->count(); ++r) {
        const QListWidgetItem *it = cbWyswKol1->item(r);
        f.Kolumny.push_back({it->text(), it->checkState() == Qt::Checked});
    }
    for (int i = 0; i < TRaportEksploatacjiOpcje::kWejscia; ++i) {
        f.NazwyWejsc[std::size_t(i)] = cbAnalWe[std::size_t(i)]->text();
        f.AnalWe[std::size_t(i)] = cbAnalWe[std::size_t(i)]->isChecked();
    }
    for (int i = 0; i < TRaportEksploatacjiOpcje::kWyjscia; ++i)
        f.AnalWy[std::size_t(i)] = cbAnalWy[std::size_t(i)]->isChecked();
    f.AnalSilnik = cbAnalSilnik->isChecked();
    f.AnalizaObszarow = cbAnalizaObszarow->isChecked();
    f.AnalizaKierowcow = cbAnalizaKierowcow->isChecked();
    f.Predkosc = cbPredkosc->isChecked();
    f.EkranTylkoAlarmV = cbEkranTylkoAlarmV->isChecked();
    f.DodajInformacjeLokalizacji = cbDodajInformacjeLokalizacji->isChecked();
    f.Anom1 = eAnom1->text();
    f.MaxVProg = eMaxVProg->text();
    return f;
}

void TORaportEksploatacjiOpcje::FormShow()
{
    pokaz(Logika.FormShow());
}

// Zatwierdz must come before accept, because accept leads to done and FormClose. The hidden
// position box is then set from f again, so it follows whatever value Zatwierdz leaves there.
void TORaportEksploatacjiOpcje::Button2Click()
{
    TRaportEksploatacjiOpcje::TFormularz f = formularz();
    Logika.Zatwierdz(f);
    cbDodajInformacjeLokalizacji->setChecked(f.DodajInformacjeLokalizacji);
    accept();
}

// Closes without gathering the form, so edits made in the controls do not reach Logika.
void TORaportEksploatacjiOpcje::Button3Click()
{
    reject();
}

void TORaportEksploatacjiOpcje::cbPredkoscClick()
{
    // the limit and the minimum duration mean something only while excesses are looked for
    const bool wl = cbPredkosc->isChecked();
    // Disabled fields keep their text, and formularz still reads it, so switching the speed
    // analysis off does not blank the two numbers.
    eAnom1->setEnabled(wl);
    eMaxVProg->setEnabled(wl);
    for (QLabel *l : EtykietyPredkosci)
        l->setEnabled(wl);
}

// Runs when editing ends, by Enter or by leaving the field, and replaces the text with what
// TekstPoWyjsciu returns. The setText call does not emit editingFinished, so the handler does not
// trigger itself.
void TORaportEksploatacjiOpcje::eAnom1Exit()
{
    eAnom1->setText(TRaportEksploatacjiOpcje::TekstPoWyjsciu(eAnom1->text()));
}

void TORaportEksploatacjiOpcje::eMaxVProgExit()
{
    eMaxVProg->setText(TRaportEksploatacjiOpcje::TekstPoWyjsciu(eMaxVProg->text()));
}

namespace velmo {

void registerOperationReportParametersShots()
{
    registerShot(QStringLiteral("TORaportEksploatacjiOpcje"), [] {
        // a vehicle chosen (plain line names) whose device names some of its inputs
        TRaportEksploatacji raport;
        raport.UstawNazwyStanowWybranych();
        const char *nazwy[] = {"Drzwi kierowcy", "Agregat chłodni", "Pompa", "Alarm napadowy"};
        // The index shift matches the input boxes: i = 0 names input 2 and i = 3 names input 5.
        // The remaining inputs keep the names set just above.
        for (int i = 0; i < 4; ++i)
            PomoceEV::UstawNazweWejsciaKonfiguracji(raport.Konfiguracja, i + 2,
                                                    velmo::toCp1250(QString::fromUtf8(nazwy[i])));
        TRekParametryAnalizy p;
        p.UstawDomyslne();
        // Extra columns are switched on over the defaults, so UstawDomyslne has to come first.
        for (int k : {14, 15, 24, 26, 27})
            p.UstawWidocznosc(k, true);
        // Clears bits 4 and 6 of a full mask, giving 0xFFAF, so that the picture shows both ticked
        // and unticked inputs.
        p.MaskaWejsc = 0xFFFF & ~(1u << 4) & ~(1u << 6);
        p.MaskaWyjsc = 0x1;
        p.InfoKierowca = 1;
        return new TORaportEksploatacjiOpcje(p, raport);
    });
}

} // namespace velmo
