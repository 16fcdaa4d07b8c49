/*
 * Runs the two dialogs that define an automatic report: a small one asks for a name and type, the
 * larger one collects subjects, period, formats and addresses. NowyZRaportu links them, turning
 * the texts of a report into subjects before the larger window opens. The subjects live twice, as
 * ids in Podmioty and as names in ePojazdy, and both are cleared and refilled together. "Zastosuj"
 * tidies the name, checks the definition, takes a snapshot with Stan() and closes the window only
 * when the upload answers 200. Modal steps go through replaceable function members.
 */
#include "reporting/ui/autoreports/RaportyOkresowe2Konf.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "reporting/autoreports/RaportyOkresowe2KonfTypy.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf_TrescDlaKierowcy.h"
#include "server/ZrodloPojazdow.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rok2 = RaportyOkresowe2Konf;

namespace {

const QString kRok2Uwaga = QStringLiteral("Uwaga");
// Second word of each subject added in this file. Stan() copies only the id, so this value does
// not reach the writer.
constexpr std::int32_t kRok2Znacznik = 88;
constexpr int kRok2DlugoscAdresu = 80;

// Gives an empty name when there is no vehicle source or the id is unknown. The caller still adds
// the subject, so its row is then blank.
QString rok2NazwaPojazdu(std::int32_t id)
{
    if (const auto z = velmo::zrodloPojazdow())
        if (const auto v = z->PojazdWgId(id))
            return v->Nazwa;
    return {};
}

// Without the cache the id itself serves as the name: driver 17 is listed as "17" and not as a
// blank row.
QString rok2NazwaKierowcy(std::int32_t id)
{
    return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString::number(id);
}

} // namespace

// --- TORaportyOkresowe_Nowy ------------------------------------------------------------------

TORaportyOkresowe_Nowy::TORaportyOkresowe_Nowy(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORaportyOkresowe_Nowy"));
    setWindowTitle(QStringLiteral("Wprowadź dane autoraportu"));
    QVBoxLayout *lay = velmo::dialogBody(this);
    auto *form = new QFormLayout;
    form->setHorizontalSpacing(10);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(260);
    form->addRow(QStringLiteral("Nazwa:"), Edit1);
    cbTyp = new QComboBox(this);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    form->addRow(QStringLiteral("Typ:"), cbTyp);
    lay->addLayout(form);
    lay->addStretch(1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), this, true);
    bAnul = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    lay->addLayout(velmo::buttonRow({bOK, bAnul}));
    connect(bOK, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bAnul, &QPushButton::clicked, this, [this] { bAnulClick(); });
    Robocze::UstawGradientyFormy(this);
}

// Rodzaj must be set before this call, because it decides both the list and the selected row. When
// the kind is not in its own list, findText gives -1, the combo shows no selection and
// NowyZRaportu gives up before showing the dialog.
bool TORaportyOkresowe_Nowy::UstawTypy()
{
    cbTyp->clear();
    cbTyp->addItems(rok2::TypyDlaRodzaju(Rodzaj));
    const int i = cbTyp->findText(Rodzaj);
    cbTyp->setCurrentIndex(i);
    return i >= 0;
}

// An empty name leaves the dialog open without a message. Wynik is set before accept() because the
// caller reads that field, not the return value of exec().
void TORaportyOkresowe_Nowy::bOkClick()
{
    if (Edit1->text().isEmpty())
        return;
    Wynik = 1;
    accept();
}

void TORaportyOkresowe_Nowy::bAnulClick()
{
    Wynik = 0;
    reject();
}

// Clears the result at each show, so leaving by Escape or the title bar counts as a cancel even if
// the dialog was accepted earlier. A result set before the show would be lost.
void TORaportyOkresowe_Nowy::FormShow()
{
    Wynik = 0;
    Edit1->setFocus();
}

void TORaportyOkresowe_Nowy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// --- TORaportyOkresowe2Konf ------------------------------------------------------------------

TORaportyOkresowe2Konf::TORaportyOkresowe2Konf(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORaportyOkresowe2Konf"));
    setWindowTitle(QStringLiteral("Konfiguracja raportów okresowych"));
    // Has to run before the types are added, since cbRaport is null until then.
    zbuduj();
    cbRaport->addItems(rok2::TypyRaportow());
    Robocze::UstawGradientyFormy(this);

    // The defaults open the real windows and can be replaced after construction. Each is tested
    // before use; the three that return a value count as cancelled when empty.
    PokazDialogNowy = [](TORaportyOkresowe_Nowy &d) { d.exec(); };
    PokazOkno = [](TORaportyOkresowe2Konf &w) { w.exec(); };
    PodajAdres = [](QWidget *owner) {
        return TOWprowadzTekst::Zapytaj(owner, QStringLiteral("Wprowadź adres"), QString(),
                                        kRok2DlugoscAdresu);
    };
    PokazDialogStopki = [](TORaportyOkresoweKonf_TrescDlaKierowcy &d) { d.exec(); };
    // No value means "keep the present subjects", which happens without a picker window or when it
    // closes with a result other than 1. An empty vector is a real answer and clears the list.
    WyborPojazdow = [](const std::vector<std::int32_t> &ids)
            -> std::optional<std::vector<std::int32_t>> {
        if (!OWyborPojazdow2)
            return std::nullopt;
        velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
        // The picker is shown inside this call, through the lambda. Its Wynik is therefore
        // meaningful only afterwards, and d is a reference so that the new value is seen.
        std::vector<std::int32_t> wybrane
                = velmo::wybierzWielePojazdow(d, ids, [] { OWyborPojazdow2->exec(); });
        if (d.Wynik != 1)
            return std::nullopt;
        return wybrane;
    };
    WyborKierowcow = [](const std::vector<std::int32_t> &ids) {
        return WybierzKierowcowZPickera(ids);
    };
}

TORaportyOkresowe2Konf::~TORaportyOkresowe2Konf() = default;

void TORaportyOkresowe2Konf::zbuduj()
{
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);

    auto *gora = new QGridLayout;
    gora->setHorizontalSpacing(10);
    gora->setVerticalSpacing(6);
    cbRaport = new QComboBox(this);
    cbRaport->setObjectName(QStringLiteral("cbRaport"));
    eNazwaRP = new QLineEdit(this);
    eNazwaRP->setObjectName(QStringLiteral("eNazwaRP"));
    // Lets eventFilter notice the name field losing focus without a subclass of QLineEdit.
    eNazwaRP->installEventFilter(this);
    gora->addWidget(new QLabel(QStringLiteral("Raport:"), this), 0, 0);
    gora->addWidget(cbRaport, 0, 1);
    gora->addWidget(new QLabel(QStringLiteral("Nazwa:"), this), 1, 0);
    gora->addWidget(eNazwaRP, 1, 1);
    gora->setColumnStretch(1, 1);
    lay->addLayout(gora);

    auto *srodek = new QHBoxLayout;
    srodek->setSpacing(12);
    lay->addLayout(srodek, 1);

    // the subjects
    auto *gbPojazdy = new QGroupBox(QStringLiteral("Pojazdy:"), this);
    auto *lPojazdy = new QVBoxLayout(gbPojazdy);
    ePojazdy = new QListWidget(gbPojazdy);
    ePojazdy->setObjectName(QStringLiteral("ePojazdy"));
    // The list only displays the subjects. With no selection and no focus, the picker behind
    // "Wybierz" is the way to change it.
    ePojazdy->setSelectionMode(QAbstractItemView::NoSelection);
    ePojazdy->setFocusPolicy(Qt::NoFocus);
    ePojazdy->setMinimumWidth(220);
    lPojazdy->addWidget(ePojazdy, 1);
    Button1 = velmo::dialogButton(QStringLiteral("Wybierz"), gbPojazdy);
    Button1->setObjectName(QStringLiteral("Button1"));
    lPojazdy->addLayout(velmo::buttonRow({Button1}));
    srodek->addWidget(gbPojazdy, 2);

    auto *prawa = new QVBoxLayout;
    prawa->setSpacing(8);
    srodek->addLayout(prawa, 3);

    // the period: monthly choices or daily with its days and range
    auto *gbOkres = new QGroupBox(QStringLiteral("Okres"), this);
    auto *lOkres = new QGridLayout(gbOkres);
    lOkres->setVerticalSpacing(4);
    rbMies = new QRadioButton(QStringLiteral("Miesięczny"), gbOkres);
    rbMies->setObjectName(QStringLiteral("rbMies"));
    rbMiesMies = new QRadioButton(QStringLiteral("Raz na miesiąc"), gbOkres);
    rbMies2Tyg = new QRadioButton(QStringLiteral("Raz na dwa tygodnie"), gbOkres);
    rbMiesTyg = new QRadioButton(QStringLiteral("Raz na tydzien"), gbOkres);
    // All the radio buttons of this box share one parent, and Qt would treat them as a single
    // exclusive set. The separate groups let the kind of period, the monthly interval and the
    // daily range each keep a choice of their own.
    auto *grMies = new QButtonGroup(gbOkres);
    for (QRadioButton *r : {rbMiesMies, rbMies2Tyg, rbMiesTyg})
        grMies->addButton(r);
    eOpozWys = new QLineEdit(QStringLiteral("0"), gbOkres);
    eOpozWys->setObjectName(QStringLiteral("eOpozWys"));
    eOpozWys->setFixedWidth(50);
    rbDzien = new QRadioButton(QStringLiteral("Dzienny: "), gbOkres);
    rbDzien->setObjectName(QStringLiteral("rbDzien"));
    auto *grRodzaj = new QButtonGroup(gbOkres);
    grRodzaj->addButton(rbMies);
    grRodzaj->addButton(rbDzien);
    lOkres->addWidget(rbMies, 0, 0);
    auto *kMies = new QVBoxLayout;
    kMies->setSpacing(2);
    kMies->addWidget(rbMiesMies);
    kMies->addWidget(rbMies2Tyg);
    kMies->addWidget(rbMiesTyg);
    lOkres->addLayout(kMies, 0, 1);
    auto *wOpoz = new QHBoxLayout;
    wOpoz->addWidget(new QLabel(QStringLiteral("Opóźnienie wysłania:"), gbOkres));
    wOpoz->addWidget(eOpozWys);
    wOpoz->addWidget(new QLabel(QStringLiteral("dni"), gbOkres));
    wOpoz->addStretch(1);
    lOkres->addLayout(wOpoz, 1, 1);
    lOkres->addWidget(rbDzien, 2, 0);
    auto *wDni = new QHBoxLayout;
    wDni->setSpacing(6);
    const char *dni[] = {"Pn", "Wt", "Śr", "Czw", "Pt", "So", "Nd"};
    const char *nazwyDni[] = {"cbPn", "cbWt", "cbSr", "cbCzw", "cbPt", "cbSo", "cbNd"};
    // Index 0 is Monday and 6 is Sunday, the order in which Stan() copies them. The labels need
    // fromUtf8 because of "Śr"; the object names are plain ASCII.
    for (int i = 0; i < 7; ++i) {
        cbDni[size_t(i)] = new QCheckBox(QString::fromUtf8(dni[i]), gbOkres);
        cbDni[size_t(i)]->setObjectName(QLatin1String(nazwyDni[i]));
        wDni->addWidget(cbDni[size_t(i)]);
    }
    wDni->addStretch(1);
    lOkres->addLayout(wDni, 2, 1);
    rbZakrDoba = new QRadioButton(QStringLiteral("Ostatnia doba"), gbOkres);
    rbZakrTydz = new QRadioButton(QStringLiteral("Ostatni tydzień"), gbOkres);
    auto *grZakres = new QButtonGroup(gbOkres);
    grZakres->addButton(rbZakrDoba);
    grZakres->addButton(rbZakrTydz);
    auto *wZakres = new QHBoxLayout;
    wZakres->addWidget(rbZakrDoba);
    wZakres->addWidget(rbZakrTydz);
    wZakres->addStretch(1);
    lOkres->addLayout(wZakres, 3, 1);
    lOkres->setColumnStretch(1, 1);
    // One button is checked in each of the three groups, so Stan() finds a choice in each even if
    // the user touches nothing.
    rbMies->setChecked(true);
    rbMiesMies->setChecked(true);
    rbZakrDoba->setChecked(true);
    prawa->addWidget(gbOkres);

    auto *wFormat = new QHBoxLayout;
    wFormat->addWidget(new QLabel(QStringLiteral("Format dokumentów:"), this));
    cbPDF = new QCheckBox(QStringLiteral("PDF"), this);
    cbPDF->setObjectName(QStringLiteral("cbPDF"));
    cbCSV = new QCheckBox(QStringLiteral("CSV"), this);
    cbCSV->setObjectName(QStringLiteral("cbCSV"));
    wFormat->addWidget(cbPDF);
    wFormat->addWidget(cbCSV);
    wFormat->addStretch(1);
    prawa->addLayout(wFormat);

    // the recipients
    auto *gbAdresy = new QGroupBox(QStringLiteral("Adresy:"), this);
    auto *lAdresy = new QHBoxLayout(gbAdresy);
    eAdresy = new QListWidget(gbAdresy);
    eAdresy->setObjectName(QStringLiteral("eAdresy"));
    eAdresy->setMinimumHeight(84);
    lAdresy->addWidget(eAdresy, 1);
    auto *kAdresy = new QVBoxLayout;
    Button6 = velmo::dialogButton(QStringLiteral("Dodaj"), gbAdresy);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button8 = velmo::dialogButton(QStringLiteral("Usuń"), gbAdresy);
    Button8->setObjectName(QStringLiteral("Button8"));
    kAdresy->addWidget(Button6);
    kAdresy->addWidget(Button8);
    kAdresy->addStretch(1);
    lAdresy->addLayout(kAdresy);
    prawa->addWidget(gbAdresy, 1);

    auto *wWiad = new QHBoxLayout;
    wWiad->addWidget(new QLabel(QStringLiteral("Nazwa wyświetlana we wiadomości:"), this));
    eNazwa = new QLineEdit(this);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    wWiad->addWidget(eNazwa, 1);
    prawa->addLayout(wWiad);

    cbNieAktualizujKonfRap
            = new QCheckBox(QStringLiteral("Nie aktualizuj konfiguracji wyglądu raportu"), this);
    cbNieAktualizujKonfRap->setObjectName(QStringLiteral("cbNieAktualizujKonfRap"));
    prawa->addWidget(cbNieAktualizujKonfRap);

    auto *dol = new QHBoxLayout;
    Button5 = velmo::dialogButton(QStringLiteral("Treść zawarta na końcu dokumentu"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    dol->addWidget(Button5);
    dol->addStretch(1);
    Button2 = velmo::dialogButton(QStringLiteral("Zastosuj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(QStringLiteral("Zamknij"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    dol->addWidget(Button2);
    dol->addWidget(Button3);
    lay->addLayout(dol);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    resize(820, 560);
}

// Depends on the type now selected in cbRaport, so the combo must be set before anyone asks. The
// answer decides whether subject ids are driver ids or vehicle ids.
bool TORaportyOkresowe2Konf::czyKierowcy() const
{
    return PomoceEV::CzyRaportCzasuPracy(cbRaport->currentText());
}

// Adds to both lists in one step, so row n of ePojazdy names Podmioty[n]. Callers that refill must
// clear both first, or the names drift away from the ids.
void TORaportyOkresowe2Konf::dodajPodmiot(std::int32_t id, std::int32_t drugi,
                                          const QString &nazwa)
{
    Podmioty.push_back({id, drugi});
    ePojazdy->addItem(nazwa);
}

// Stops with false if the kind is not offered, the name dialog is not confirmed or the chosen type
// is missing from cbRaport. After that the old subjects are replaced by those read from teksty.
bool TORaportyOkresowe2Konf::NowyZRaportu(const QString &rodzaj, const QStringList &teksty)
{
    auto *d = new TORaportyOkresowe_Nowy(this);
    d->Rodzaj = rodzaj;
    if (!d->UstawTypy()) {
        delete d;
        return false;
    }
    if (PokazDialogNowy)
        PokazDialogNowy(*d);
    if (d->Wynik != 1)
        return false; // the dialog, owned by this window, goes with it
    const QString typ = d->cbTyp->currentText();
    eNazwaRP->setText(d->Edit1->text());
    const int i = cbRaport->findText(typ);
    if (i < 0)
        return false;
    cbRaport->setCurrentIndex(i);
    // The ids gathered below are drivers or vehicles according to this type, so a later change of
    // type would give them another meaning.
    cbRaport->setEnabled(false);
    Podmioty.clear();
    ePojazdy->clear();
    const bool kierowcy = czyKierowcy();
    const auto zrodlo = velmo::zrodloPojazdow();
    for (const QString &t : teksty) {
        bool ok = false;
        std::int32_t n = t.trimmed().toInt(&ok);
        if (!ok)
            n = 0;
        if (kierowcy) {
            dodajPodmiot(n, kRok2Znacznik, rok2NazwaKierowcy(n));
            continue;
        }
        // The text is a serial number, but the subject keeps the vehicle's id. A serial that no
        // vehicle has, or a missing source, drops the entry without a message, so the list can be
        // shorter than teksty.
        const auto v = zrodlo ? zrodlo->PojazdWgSN(n) : std::nullopt;
        if (v && v->Id > 0)
            dodajPodmiot(v->Id, kRok2Znacznik, v->Nazwa);
    }
    delete d;
    if (PokazOkno)
        PokazOkno(*this);
    // Closing the window without sending anything also ends here; true does not mean that a
    // definition was uploaded.
    return true;
}

// The name copied from the small dialog has not passed through a focus change, so it is tidied
// here, before the user sees it.
void TORaportyOkresowe2Konf::FormShow()
{
    eNazwaRPExit();
    cbRaport->setEnabled(false);
}

void TORaportyOkresowe2Konf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Only watches the event and then passes it to the base class, so the field still handles its own
// loss of focus.
bool TORaportyOkresowe2Konf::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eNazwaRP && event->type() == QEvent::FocusOut)
        eNazwaRPExit();
    return QDialog::eventFilter(watched, event);
}

void TORaportyOkresowe2Konf::eNazwaRPExit()
{
    const QString n = rok2::NazwaDefinicji(eNazwaRP->text());
    // Writes back only a changed name, since setText moves the cursor and clears the undo history
    // even for the same text.
    if (n != eNazwaRP->text())
        eNazwaRP->setText(n);
}

void TORaportyOkresowe2Konf::Button1Click()
{
    if (czyKierowcy())
        WybierzKierowcow();
    else
        WybierzPojazdy();
}

// Gives the current ids to the picker and rebuilds both lists from its answer. With subjects 1, 2
// and 4, a cancel leaves all three, while an answer of 2 alone leaves just that one.
void TORaportyOkresowe2Konf::WybierzPojazdy()
{
    std::vector<std::int32_t> ids;
    for (const TPodmiotAR &p : Podmioty)
        ids.push_back(p.Id);
    const auto wybrane = WyborPojazdow ? WyborPojazdow(ids) : std::nullopt;
    if (!wybrane)
        return;
    Podmioty.clear();
    ePojazdy->clear();
    for (const std::int32_t id : *wybrane)
        dodajPodmiot(id, kRok2Znacznik, rok2NazwaPojazdu(id));
}

// Works as WybierzPojazdy does, but with driver ids and with names from the event cache. The
// current list is cleared only once an answer is there.
void TORaportyOkresowe2Konf::WybierzKierowcow()
{
    std::vector<std::int32_t> ids;
    for (const TPodmiotAR &p : Podmioty)
        ids.push_back(p.Id);
    const auto wybrane = WyborKierowcow ? WyborKierowcow(ids) : std::nullopt;
    if (!wybrane)
        return;
    Podmioty.clear();
    ePojazdy->clear();
    for (const std::int32_t id : *wybrane)
        dodajPodmiot(id, kRok2Znacznik, rok2NazwaKierowcy(id));
}

// A cancelled prompt, an empty text and an address already in the list all end without a change.
// The comparison takes the whole text, not a part of it.
void TORaportyOkresowe2Konf::Button6Click()
{
    const auto tekst = PodajAdres ? PodajAdres(this) : std::nullopt;
    if (!tekst || tekst->isEmpty())
        return;
    if (!eAdresy->findItems(*tekst, Qt::MatchExactly).isEmpty())
        return;
    eAdresy->addItem(*tekst);
}

void TORaportyOkresowe2Konf::Button8Click()
{
    if (!Robocze::Potwierdz())
        return;
    // Deleting a QListWidgetItem also takes it out of its list. With no current row the pointer is
    // null and nothing is removed.
    if (QListWidgetItem *i = eAdresy->currentItem())
        delete i;
}

void TORaportyOkresowe2Konf::Button5Click()
{
    TORaportyOkresoweKonf_TrescDlaKierowcy d(this);
    d.UstawTresc(TrescNaKoncu.join(QLatin1Char('\n')));
    if (PokazDialogStopki)
        PokazDialogStopki(d);
    if (d.Wynik != 1)
        return;
    const QString t = d.Tresc();
    // Splitting an empty text would give a list with one empty line, hence the separate case.
    // Blank lines inside the text survive: "A", an empty line and "B" come back as three entries.
    TrescNaKoncu = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

// Copies the controls as they stand, without checking them; the delay stays text. Two choices are
// implied by what is false: "Raz na tydzien" is neither once a month nor every two weeks, and
// "Ostatni tydzień" is OstatniaDoba false. The monthly interval is copied even when the daily
// period is chosen.
TStanDefinicjiAR TORaportyOkresowe2Konf::Stan() const
{
    TStanDefinicjiAR s;
    s.Typ = cbRaport->currentText();
    for (const TPodmiotAR &p : Podmioty)
        s.Podmioty.push_back(p.Id);
    for (int i = 0; i < eAdresy->count(); ++i)
        s.Adresy.push_back(eAdresy->item(i)->text());
    s.TrescNaKoncu = TrescNaKoncu;
    s.Miesieczny = rbMies->isChecked();
    s.RazNaMiesiac = rbMiesMies->isChecked();
    s.RazNaDwaTygodnie = rbMies2Tyg->isChecked();
    s.Opoznienie = eOpozWys->text();
    s.Dzienny = rbDzien->isChecked();
    for (size_t i = 0; i < 7; ++i)
        s.Dni[i] = cbDni[i]->isChecked();
    s.OstatniaDoba = rbZakrDoba->isChecked();
    s.PDF = cbPDF->isChecked();
    s.CSV = cbCSV->isChecked();
    s.NazwaWiadomosci = eNazwa->text();
    s.NieAktualizujKonfiguracji = cbNieAktualizujKonfRap->isChecked();
    return s;
}

void TORaportyOkresowe2Konf::Button2Click()
{
    // pressing the button leaves the name field
    eNazwaRPExit();
    const QString nazwa = eNazwaRP->text();
    // Gets only the number of subjects and addresses, not their content. A non-empty answer is the
    // message for the user, and nothing is written or sent.
    const QString blad = rok2::BladDefinicji(nazwa, Podmioty.size(), size_t(eAdresy->count()));
    if (!blad.isEmpty()) {
        Robocze::Komunikat(blad, kRok2Uwaga);
        return;
    }
    // With no format ticked, PDF is chosen. This must precede Stan(), which reads the check boxes.
    if (!cbPDF->isChecked() && !cbCSV->isChecked())
        cbPDF->setChecked(true);
    // with "Nie aktualizuj konfiguracji wyglądu raportu" the definition's folder keeps the option
    // files it already holds; nothing is brought in from elsewhere
    // the upload lets the window's messages run: the button stays off until it has answered,
    // so one press sends one definition
    QString powod;
    Button2->setEnabled(false);
    Robocze::KursorCzekaj();
    const int status = rok2::Zastosuj(Stan(), nazwa, Uslugi, &powod);
    Robocze::KursorDomyslny();
    Button2->setEnabled(true);
    // This status carries its explanation in powod. Any other status except 200 is shown as a
    // number, for example "Wystąpił błąd: 500". In both cases the window stays open with its
    // content, so the user can press again.
    if (status == rok2::kNieWyslano) {
        Robocze::Komunikat(powod, kRok2Uwaga);
        return;
    }
    if (status != 200) {
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(status),
                           kRok2Uwaga);
        return;
    }
    accept();
}

void TORaportyOkresowe2Konf::Button3Click()
{
    close();
}
