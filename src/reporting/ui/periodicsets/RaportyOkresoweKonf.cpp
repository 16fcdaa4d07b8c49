/*
 * Edits an account's sets of periodic reports: a list on the left picks a set, and the editors on
 * the right show and change it. Data moves through one value, TEdycjaZestawu: PokazZestaw turns
 * the chosen record into it and fills the editors, and ZapiszZestaw reads the editors back and
 * hands it to the logic to store in the record. The shared state is m_zestawy->Wybrany, the set
 * the editors belong to, so it has to be saved before it is pointed at another set. Changes stay
 * in the records in memory until Tabela().Zapisz() runs, which happens on apply, on send and after
 * the footer text is confirmed.
 */
#include "reporting/ui/periodicsets/RaportyOkresoweKonf.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf_TrescDlaKierowcy.h"
#include "reporting/ui/periodicsets/WProwadzTekstCB.h"
#include "server/ZrodloPojazdow.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace ro = velmo::raportyokresowe;

namespace {

// A set's row: the colour of its synchronisation state, the record name at 1 pixel and the display
// name at 150, red on the selected row.
class RoWierszZestawu : public QStyledItemDelegate
{
public:
    // Keeps a reference, not a copy, so the set list has to outlive any painting done by this
    // delegate.
    RoWierszZestawu(ro::TZestawy &zestawy, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_zestawy(zestawy)
    {}

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view's row number is used directly as an index into Lista(), so rows and sets must
        // stay in the same order. A row without a set is left unpainted.
        const auto &lista = m_zestawy.Lista();
        if (index.row() < 0 || index.row() >= int(lista.size()))
            return;
        const TRekBXML_OpcjeExpImp &z = *lista[size_t(index.row())];
        p->save();
        p->fillRect(option.rect, velmo::toQColor(ro::KolorSynchronizacji(z)));
        const bool wybrany = option.state & QStyle::State_Selected;
        p->setPen(wybrany ? QColor(255, 0, 0) : QColor(0, 0, 0));
        QRect r = option.rect.adjusted(1, 0, 0, 0);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, z.NAZWA);
        // The second column starts 150 pixels from the row's left edge, wherever the first text
        // ends.
        r.setLeft(option.rect.left() + 150);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, z.S_PS);
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
            // A one pixel pen draws the right and bottom edges just outside the given rectangle,
            // so it is shrunk by one to stay inside the row.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Leaves at least 6 pixels around the text: with a font 16 pixels high a row is 22 pixels
        // or more.
        s.setHeight(std::max(s.height(), option.fontMetrics.height() + 6));
        return s;
    }

private:
    ro::TZestawy &m_zestawy;
};

const QString kRoUwaga = QStringLiteral("Uwaga");

} // namespace

namespace velmo {

// The list is built on the first call, so it can be filled without depending on the order of
// static initialisation. A window copies it in its constructor, so exports added later reach just
// the windows made after that.
std::vector<EksportOpcjiOkresowych> &eksportyOpcjiOkresowych()
{
    static std::vector<EksportOpcjiOkresowych> lista;
    return lista;
}

void registerPeriodicSetsWindow()
{
    registerCommandWindow(QStringLiteral("TORaportyOkresoweKonf"), [](QWidget *owner) -> QWidget * {
        return new TORaportyOkresoweKonf(owner);
    });
}

} // namespace velmo

// The account number and the folder are handed to the set logic here, once, so changing
// NumerKlienta afterwards does not pass through this window again. m_zestawy must exist before
// zbuduj(), which gives a reference to it to the row painter.
TORaportyOkresoweKonf::TORaportyOkresoweKonf(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , m_zestawy(std::make_unique<ro::TZestawy>(glowny::NumerKlienta, folder))
{
    setObjectName(QStringLiteral("TORaportyOkresoweKonf"));
    setWindowTitle(QStringLiteral("Konfiguracja raportów okresowych"));
    zbuduj();
    // sending the settings is a permission of the account
    Button4->setEnabled(glowny::ZezwoleniaListy & (1 << 8));
    Robocze::UstawGradientyFormy(this);
    WybierzPojazdy
            = [](const std::vector<std::int32_t> &ids) -> std::optional<std::vector<std::int32_t>> {
        // Without the picker window the step ends like a cancelled choice, and the set keeps its
        // vehicles.
        if (!OWyborPojazdow2)
            return std::nullopt;
        velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
        std::vector<std::int32_t> wybrane
                = velmo::wybierzWielePojazdow(d, ids, [] { OWyborPojazdow2->exec(); });
        // an empty confirmed choice is a choice: the set then covers every vehicle
        if (d.Wynik != 1)
            return std::nullopt;
        return wybrane;
    };
    PokazDialogAdresu = [](TOWProwadzTekstCB &d) {
        d.exec();
    };
    PokazDialogStopki = [](TORaportyOkresoweKonf_TrescDlaKierowcy &d) {
        d.exec();
    };
    Eksporty = velmo::eksportyOpcjiOkresowych();
}

// Members are destroyed before the QObject base deletes the child widgets, so Ekran lives longer
// than m_zestawy. Detaching the delegate does not delete it; it remains a child of Ekran and goes
// with it.
TORaportyOkresoweKonf::~TORaportyOkresoweKonf()
{
    // the rows' painter reads the set list, which goes with the logic
    Ekran->setItemDelegate(nullptr);
}

// Creates the widgets, then connects them at the end, so that no handler can run while some of the
// editors are still null.
void TORaportyOkresoweKonf::zbuduj()
{
    resize(900, 600);
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    auto *glowny = new QHBoxLayout;
    glowny->setSpacing(12);
    lay->addLayout(glowny, 1);

    // the sets
    auto *lewa = new QVBoxLayout;
    Ekran = new QListWidget(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setItemDelegate(new RoWierszZestawu(*m_zestawy, Ekran));
    Ekran->setMinimumWidth(310);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    lewa->addWidget(Ekran, 1);
    Button2 = velmo::dialogButton(QStringLiteral("Nowy zestaw"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(QStringLiteral("Usuń zestaw"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    lewa->addLayout(velmo::buttonRowLeft({Button2, Button3}));
    glowny->addLayout(lewa);

    // the chosen set
    auto *prawa = new QVBoxLayout;
    prawa->setSpacing(8);
    glowny->addLayout(prawa, 1);
    auto *wNazwa = new QHBoxLayout;
    wNazwa->addWidget(new QLabel(QStringLiteral("Nazwa:"), this));
    eNazwaRP = new QLineEdit(this);
    eNazwaRP->setObjectName(QStringLiteral("eNazwaRP"));
    // The limit also cuts text set from code, not just typed text.
    eNazwaRP->setMaxLength(TOBXML_OpcjeExpImp::kPS);
    wNazwa->addWidget(eNazwaRP, 1);
    prawa->addLayout(wNazwa);

    auto *srodek = new QHBoxLayout;
    srodek->setSpacing(10);
    auto *gbRaporty = new QGroupBox(this);
    auto *lRaporty = new QVBoxLayout(gbRaporty);
    lRaporty->setSpacing(3);
    for (int i = 0; i < ro::kLiczbaRaportow; ++i) {
        // The box's index is also the report's bit number in TEdycjaZestawu::raporty, so the order
        // of NazwyRaportow() decides which bit a name stands for.
        cbRaporty[size_t(i)] = new QCheckBox(ro::NazwyRaportow()[size_t(i)], gbRaporty);
        cbRaporty[size_t(i)]->setObjectName(QStringLiteral("cbRaporty%1").arg(i));
        lRaporty->addWidget(cbRaporty[size_t(i)]);
    }
    lRaporty->addStretch(1);
    srodek->addWidget(gbRaporty, 3);
    auto *kPojazdy = new QVBoxLayout;
    ePojazdy = new QListWidget(this);
    ePojazdy->setObjectName(QStringLiteral("ePojazdy"));
    // The vehicle list is for display; its content changes through Button1 and the picker, hence
    // no selection and no focus.
    ePojazdy->setSelectionMode(QAbstractItemView::NoSelection);
    ePojazdy->setFocusPolicy(Qt::NoFocus);
    kPojazdy->addWidget(ePojazdy, 1);
    Button1 = velmo::dialogButton(QStringLiteral("Wybierz"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *wWybierz = new QHBoxLayout;
    wWybierz->addStretch(1);
    wWybierz->addWidget(Button1);
    kPojazdy->addLayout(wWybierz);
    srodek->addLayout(kPojazdy, 2);
    prawa->addLayout(srodek, 1);

    // the period
    gbOkres = new QGroupBox(QStringLiteral("Okres: "), this);
    gbOkres->setObjectName(QStringLiteral("gbOkres"));
    auto *lOkres = new QHBoxLayout(gbOkres);
    lOkres->setSpacing(18);
    auto *kMies = new QVBoxLayout;
    kMies->setSpacing(3);
    rbMies = new QRadioButton(QStringLiteral("Miesięczny"), gbOkres);
    rbMies->setObjectName(QStringLiteral("rbMies"));
    kMies->addWidget(rbMies);
    // The radio buttons share the parent gbOkres and would otherwise exclude one another as one
    // group. Three button groups keep the frequency, the daily range and the kind of period
    // independent, so rbMies, rbRazNaTydzien and rbOstatniaDoba can be checked at the same time.
    auto *grCzest = new QButtonGroup(this);
    // Takes the pointer by reference, because the member itself has to receive the new button.
    auto czestotliwosc = [&](QRadioButton *&rb, const char *nazwa, const QString &tekst) {
        rb = new QRadioButton(tekst, gbOkres);
        rb->setObjectName(QString::fromLatin1(nazwa));
        grCzest->addButton(rb);
        auto *w = new QHBoxLayout;
        w->addSpacing(20);
        w->addWidget(rb);
        kMies->addLayout(w);
    };
    czestotliwosc(rbRazNaMiesiac, "rbRazNaMiesiac", QStringLiteral("Raz na miesiąc"));
    czestotliwosc(rbRazNaDwaTygodnie, "rbRazNaDwaTygodnie", QStringLiteral("Raz na dwa tygodnie"));
    czestotliwosc(rbRazNaTydzien, "rbRazNaTydzien", QStringLiteral("Raz na tydzien"));
    auto *wOpoz = new QHBoxLayout;
    wOpoz->addSpacing(20);
    wOpoz->addWidget(new QLabel(QStringLiteral("Opóźnienie wysłania:"), gbOkres));
    eOpozWys = new QLineEdit(gbOkres);
    eOpozWys->setObjectName(QStringLiteral("eOpozWys"));
    eOpozWys->setFixedWidth(44);
    eOpozWys->setAlignment(Qt::AlignRight);
    wOpoz->addWidget(eOpozWys);
    wOpoz->addWidget(new QLabel(QStringLiteral("dni"), gbOkres));
    wOpoz->addStretch(1);
    kMies->addLayout(wOpoz);
    kMies->addStretch(1);
    lOkres->addLayout(kMies);

    auto *kDzien = new QVBoxLayout;
    kDzien->setSpacing(3);
    rbDzien = new QRadioButton(QStringLiteral("Dzienny: "), gbOkres);
    rbDzien->setObjectName(QStringLiteral("rbDzien"));
    kDzien->addWidget(rbDzien);
    auto *wDni = new QHBoxLayout;
    wDni->addSpacing(20);
    const char *dni[] = {"Pn", "Wt", "Śr", "Czw", "Pt", "So", "Nd"};
    for (int d = 0; d < 7; ++d) {
        cbDni[size_t(d)] = new QCheckBox(QString::fromUtf8(dni[d]), gbOkres);
        // Object names count from 1 while the array counts from 0: cbDni[0], "Pn", is cbDzien1 and
        // cbDni[6], "Nd", is cbDzien7.
        cbDni[size_t(d)]->setObjectName(QStringLiteral("cbDzien%1").arg(d + 1));
        wDni->addWidget(cbDni[size_t(d)]);
    }
    wDni->addStretch(1);
    kDzien->addLayout(wDni);
    auto *grZakres = new QButtonGroup(this);
    auto zakres = [&](QRadioButton *&rb, const char *nazwa, const QString &tekst) {
        rb = new QRadioButton(tekst, gbOkres);
        rb->setObjectName(QString::fromLatin1(nazwa));
        grZakres->addButton(rb);
        auto *w = new QHBoxLayout;
        w->addSpacing(20);
        w->addWidget(rb);
        w->addStretch(1);
        kDzien->addLayout(w);
    };
    zakres(rbOstatniaDoba, "rbOstatniaDoba", QStringLiteral("Ostatnia doba"));
    zakres(rbOstatniTydzien, "rbOstatniTydzien", QStringLiteral("Ostatni tydzień"));
    kDzien->addStretch(1);
    lOkres->addLayout(kDzien, 1);
    auto *grRodzaj = new QButtonGroup(this);
    grRodzaj->addButton(rbMies);
    grRodzaj->addButton(rbDzien);
    prawa->addWidget(gbOkres);

    auto *wFormaty = new QHBoxLayout;
    cbPDF = new QCheckBox(QStringLiteral("PDF"), this);
    cbPDF->setObjectName(QStringLiteral("cbPDF"));
    cbCSV = new QCheckBox(QStringLiteral("CSV"), this);
    cbCSV->setObjectName(QStringLiteral("cbCSV"));
    wFormaty->addWidget(cbPDF);
    wFormaty->addSpacing(12);
    wFormaty->addWidget(cbCSV);
    wFormaty->addStretch(1);
    prawa->addLayout(wFormaty);

    auto *wAdresy = new QHBoxLayout;
    eAdresy = new QListWidget(this);
    eAdresy->setObjectName(QStringLiteral("eAdresy"));
    eAdresy->setFixedHeight(84);
    wAdresy->addWidget(eAdresy, 1);
    auto *kAdresy = new QVBoxLayout;
    Button6 = velmo::dialogButton(QStringLiteral("Dodaj"), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button8 = velmo::dialogButton(QStringLiteral("Usuń"), this);
    Button8->setObjectName(QStringLiteral("Button8"));
    kAdresy->addWidget(Button6);
    kAdresy->addWidget(Button8);
    kAdresy->addStretch(1);
    wAdresy->addLayout(kAdresy);
    prawa->addLayout(wAdresy);

    auto *wWiad = new QHBoxLayout;
    wWiad->addWidget(new QLabel(QStringLiteral("Nazwa wyświetlana we wiadomości:"), this));
    eNazwa = new QLineEdit(this);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    eNazwa->setMaxLength(TOBXML_OpcjeExpImp::kTekst);
    wWiad->addWidget(eNazwa, 1);
    prawa->addLayout(wWiad);

    // the commands
    auto *dol = new QHBoxLayout;
    Button5 = velmo::dialogButton(QStringLiteral("Treść zawarta na końcu dokumentu"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    dol->addWidget(Button5);
    BitBtn5 = new QToolButton(this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setText(QStringLiteral("?"));
    BitBtn5->setToolTip(QStringLiteral("Pomoc"));
    BitBtn5->setFixedSize(25, 25);
    dol->addWidget(BitBtn5);
    dol->addStretch(1);
    Button4 = velmo::dialogButton(QStringLiteral("Wyślij ustawienia na serwer"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    bZast = velmo::dialogButton(QStringLiteral("Zastosuj"), this);
    bZast->setObjectName(QStringLiteral("bZast"));
    Button7 = velmo::dialogButton(QStringLiteral("Zamknij"), this);
    Button7->setObjectName(QStringLiteral("Button7"));
    dol->addWidget(Button4);
    dol->addWidget(bZast);
    dol->addWidget(Button7);
    lay->addLayout(dol);

    // This signal covers the mouse and the keyboard alike. Code that changes the rows blocks it
    // and calls EkranClick() itself.
    connect(Ekran, &QListWidget::currentRowChanged, this, [this] { EkranClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(bZast, &QPushButton::clicked, this, [this] { bZastClick(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(BitBtn5, &QToolButton::clicked, this, [this] { BitBtn5Click(); });
    // clicked is not emitted by setChecked(), so filling the editors does not come through here;
    // PokazZestaw() calls UstawDostepnosc() on its own.
    connect(rbMies, &QRadioButton::clicked, this, [this] { rbMiesClick(); });
    connect(rbDzien, &QRadioButton::clicked, this, [this] { rbDzienClick(); });
}

void TORaportyOkresoweKonf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading then would throw away edits not yet written to the table.
    if (!event->spontaneous())
        FormShow();
}

void TORaportyOkresoweKonf::FormShow()
{
    // Must be cleared before loading: otherwise EkranClick(), reached through wybierzWiersz(),
    // would save the old editor contents through a pointer from before the reload.
    m_zestawy->Wybrany = nullptr;
    WczytajZestawy();
    // Row -1 means no set; the editors then show the default values and are disabled.
    wybierzWiersz(Ekran->count() > 0 ? 0 : -1);
    UstawDostepnosc();
}

void TORaportyOkresoweKonf::WczytajZestawy()
{
    m_zestawy->WczytajZestawy();
    // Clearing and filling move the current row, which would otherwise start EkranClick() while
    // the list is half built.
    const QSignalBlocker b(Ekran);
    Ekran->clear();
    for (const TRekBXML_OpcjeExpImp *z : m_zestawy->Lista())
        Ekran->addItem(z->NAZWA);
}

// Moves the current row silently and then runs EkranClick() exactly once. That also covers a row
// number that stays the same, for instance 0 after the first set is deleted, when the signal could
// not be relied on.
void TORaportyOkresoweKonf::wybierzWiersz(int row)
{
    {
        const QSignalBlocker b(Ekran);
        Ekran->setCurrentRow(row);
    }
    EkranClick();
}

void TORaportyOkresoweKonf::EkranClick()
{
    // The editors still hold the previous set here, so they are saved into Wybrany before it is
    // moved to the new row. With the row unchanged this saves the set and shows it again, which is
    // what bZastClick() uses.
    if (m_zestawy->Wybrany)
        ZapiszZestaw();
    const int row = Ekran->currentRow();
    const auto &lista = m_zestawy->Lista();
    // Any row outside the list, including -1, gives no chosen set.
    m_zestawy->Wybrany = row >= 0 && row < int(lista.size()) ? lista[size_t(row)] : nullptr;
    PokazZestaw();
}

void TORaportyOkresoweKonf::pokazPojazdy(const std::vector<std::int32_t> &sn)
{
    ePojazdy->clear();
    const auto zrodlo = velmo::zrodloPojazdow();
    for (const std::int32_t n : sn) {
        const auto v = zrodlo->PojazdWgSN(n);
        // A serial number the source does not know stays visible: 123 is shown as "Brak:123".
        ePojazdy->addItem(v ? v->Nazwa : QStringLiteral("Brak:") + QString::number(n));
    }
}

void TORaportyOkresoweKonf::ustawEdytory(const ro::TEdycjaZestawu &e)
{
    eNazwaRP->setText(e.nazwa);
    pokazPojazdy(e.pojazdySN);
    // Bit i belongs to box i: a mask of 11, which is 1 + 2 + 8, checks boxes 0, 1 and 3 and clears
    // the others.
    for (int i = 0; i < ro::kLiczbaRaportow; ++i)
        cbRaporty[size_t(i)]->setChecked(e.raporty & (1u << i));
    (e.okres.miesieczny ? rbMies : rbDzien)->setChecked(true);
    for (int d = 0; d < 7; ++d)
        cbDni[size_t(d)]->setChecked(e.okres.dni[size_t(d)]);
    (e.okres.ostatniTydzien ? rbOstatniTydzien : rbOstatniaDoba)->setChecked(true);
    // Checking one button is enough, since its group clears the other two.
    switch (e.okres.czestotliwosc) {
    case ro::Czestotliwosc::RazNaMiesiac:
        rbRazNaMiesiac->setChecked(true);
        break;
    case ro::Czestotliwosc::RazNaDwaTygodnie:
        rbRazNaDwaTygodnie->setChecked(true);
        break;
    case ro::Czestotliwosc::RazNaTydzien:
        rbRazNaTydzien->setChecked(true);
        break;
    }
    eOpozWys->setText(e.opoznienie);
    cbPDF->setChecked(e.pdf);
    cbCSV->setChecked(e.csv);
    eAdresy->clear();
    eAdresy->addItems(e.adresy);
    eNazwa->setText(e.nazwaWiadomosci);
}

// The inverse of ustawEdytory(), except that pojazdySN is not filled: the vehicles go into the set
// directly in Button1Click().
ro::TEdycjaZestawu TORaportyOkresoweKonf::edycja() const
{
    ro::TEdycjaZestawu e;
    e.nazwa = eNazwaRP->text();
    for (int i = 0; i < ro::kLiczbaRaportow; ++i)
        if (cbRaporty[size_t(i)]->isChecked())
            e.raporty |= 1u << i;
    e.okres.miesieczny = rbMies->isChecked();
    for (int d = 0; d < 7; ++d)
        e.okres.dni[size_t(d)] = cbDni[size_t(d)]->isChecked();
    e.okres.ostatniTydzien = rbOstatniTydzien->isChecked();
    // Monthly is the fallback, used also when no frequency button is checked.
    e.okres.czestotliwosc = rbRazNaDwaTygodnie->isChecked() ? ro::Czestotliwosc::RazNaDwaTygodnie
                            : rbRazNaTydzien->isChecked()   ? ro::Czestotliwosc::RazNaTydzien
                                                            : ro::Czestotliwosc::RazNaMiesiac;
    e.opoznienie = eOpozWys->text();
    e.pdf = cbPDF->isChecked();
    e.csv = cbCSV->isChecked();
    for (int i = 0; i < eAdresy->count(); ++i)
        e.adresy.push_back(eAdresy->item(i)->text());
    e.nazwaWiadomosci = eNazwa->text();
    return e;
}

void TORaportyOkresoweKonf::wlaczEdytory(bool on)
{
    Button1->setEnabled(on);
    for (QCheckBox *c : cbRaporty)
        c->setEnabled(on);
    // Disabling the group box disables the period controls inside it. Their own enabled flags are
    // kept, so enabling the box again does not enable those that UstawDostepnosc() switched off.
    gbOkres->setEnabled(on);
    cbPDF->setEnabled(on);
    cbCSV->setEnabled(on);
    eAdresy->setEnabled(on);
    Button6->setEnabled(on);
    Button8->setEnabled(on);
    eNazwa->setEnabled(on);
}

// Refreshes the editors from the record and drops what they held, so callers that want to keep
// typed values run ZapiszZestaw() first.
void TORaportyOkresoweKonf::PokazZestaw()
{
    const TRekBXML_OpcjeExpImp *z = m_zestawy->Wybrany;
    ustawEdytory(z ? ro::PokazZestaw(*z) : ro::EdycjaDomyslna());
    wlaczEdytory(z != nullptr);
    UstawDostepnosc();
}

// The frequency and the delay apply to the monthly kind, the weekdays and the range to the daily
// one. The values of the disabled half are still read by edycja().
void TORaportyOkresoweKonf::UstawDostepnosc()
{
    const bool mies = rbMies->isChecked(), dzien = rbDzien->isChecked();
    for (QWidget *w :
         {static_cast<QWidget *>(rbRazNaMiesiac), static_cast<QWidget *>(rbRazNaDwaTygodnie),
          static_cast<QWidget *>(rbRazNaTydzien), static_cast<QWidget *>(eOpozWys)})
        w->setEnabled(mies);
    for (QCheckBox *c : cbDni)
        c->setEnabled(dzien);
    rbOstatniaDoba->setEnabled(dzien);
    rbOstatniTydzien->setEnabled(dzien);
}

// Stores the editors in the chosen record in memory; the table is not written here. Without a
// chosen set it does nothing.
void TORaportyOkresoweKonf::ZapiszZestaw()
{
    TRekBXML_OpcjeExpImp *z = m_zestawy->Wybrany;
    if (!z)
        return;
    const ro::TWynikZapisu w = ro::ZapiszZestaw(edycja(), *z);
    // The painter takes the names from the set and not from the list item, so a repaint is enough
    // after a rename.
    if (w.zmienionaNazwa)
        Ekran->viewport()->update();
    if (!w.pominieteAdresy.isEmpty()) {
        // the list keeps only what the set holds, so that this is told once
        for (const QString &a : w.pominieteAdresy) {
            // Matches come in row order, so of two equal addresses the later row is removed.
            // Deleting the item also takes it out of the list.
            const auto found = eAdresy->findItems(a, Qt::MatchExactly);
            if (!found.isEmpty())
                delete found.back();
        }
        Robocze::Komunikat(QStringLiteral("Adresy zestawu ") + z->NAZWA
                                   + QStringLiteral(" mogą mieć razem najwyżej 256 znaków. Nie "
                                                    "zapisano adresów:\r\n")
                                   + w.pominieteAdresy.join(QStringLiteral("\r\n")),
                           kRoUwaga);
    }
}

void TORaportyOkresoweKonf::bZastClick()
{
    // Saves the editors into the set and shows the set again, so the window presents what was
    // really stored before the table is written.
    EkranClick();
    m_zestawy->Tabela().Zapisz();
}

void TORaportyOkresoweKonf::Button2Click()
{
    TRekBXML_OpcjeExpImp *z = m_zestawy->NowyZestaw();
    // When no set could be made, the list and the current choice stay as they are.
    if (!z)
        return;
    const auto &lista = m_zestawy->Lista();
    const int row = int(std::find(lista.begin(), lista.end(), z) - lista.begin());
    // A row is added just when the new set lies past the end of the list: with 3 rows and the set
    // at index 3, one is appended. Otherwise the existing row is selected.
    if (row >= Ekran->count()) {
        const QSignalBlocker b(Ekran);
        Ekran->addItem(z->NAZWA);
    }
    wybierzWiersz(row);
}

void TORaportyOkresoweKonf::Button3Click()
{
    const int row = Ekran->currentRow();
    // The row is tested first, so no confirmation is asked for when nothing is selected.
    if (row < 0 || !Robocze::Potwierdz())
        return;
    // The set goes first and its row after it; if the removal fails, the row stays and rows and
    // sets still correspond.
    if (!m_zestawy->UsunZestaw(row))
        return;
    {
        // Taking the row out changes the current row; the signal is held back so that EkranClick()
        // runs once, from wybierzWiersz() below.
        const QSignalBlocker b(Ekran);
        delete Ekran->takeItem(row);
    }
    wybierzWiersz(Ekran->count() > 0 ? 0 : -1);
}

// The picker works with vehicle ids while a set stores serial numbers, so the choice is converted
// on the way in and on the way out. Vehicles not found, or without a positive number, are left out
// in both directions.
void TORaportyOkresoweKonf::Button1Click()
{
    TRekBXML_OpcjeExpImp *z = m_zestawy->Wybrany;
    const auto zrodlo = velmo::zrodloPojazdow();
    std::vector<std::int32_t> ids;
    if (z)
        for (const std::int32_t sn : ro::NumeryPojazdow(*z))
            if (const auto v = zrodlo->PojazdWgSN(sn); v && v->Id > 0)
                ids.push_back(v->Id);
    const auto wybrane = WybierzPojazdy ? WybierzPojazdy(ids) : std::nullopt;
    // The picker is modal and events run while it is open, so the chosen set is tested and read
    // again instead of reusing the earlier pointer.
    if (!wybrane || !m_zestawy->Wybrany)
        return;
    z = m_zestawy->Wybrany;
    std::vector<std::int32_t> numery;
    for (const std::int32_t id : *wybrane)
        if (const auto v = zrodlo->PojazdWgId(id); v && v->SN > 0)
            numery.push_back(v->SN);
    // An empty list is passed on as well and stands for every vehicle. After a refusal the steps
    // below still run, so the window shows the vehicles the set holds.
    if (!ro::ZapiszPojazdy(numery, *z))
        Robocze::Komunikat(QStringLiteral("Nie można wybrać takiej liczby pojazdów.\n\rProszę "
                                          "odznaczyć wszystkie, wtedy raporty zrobią się dla "
                                          "wszystkich pojazdów"),
                           kRoUwaga);
    // what was typed meanwhile stays: the editors go into the set before it is shown again
    ZapiszZestaw();
    PokazZestaw();
}

void TORaportyOkresoweKonf::Button6Click()
{
    TOWProwadzTekstCB d(this);
    d.setWindowTitle(QStringLiteral("Podaj adres"));
    d.Wyczysc();
    // Addresses from the whole table are offered, not just those of the current set.
    for (const QString &a : ro::ZbierzAdresyZestawow(m_zestawy->Tabela()))
        d.DodajPozycje(a);
    d.ZbudujListe();
    if (PokazDialogAdresu)
        PokazDialogAdresu(d);
    // Blank text is ignored, and outer spaces are cut. The address enters the list widget here and
    // reaches the record with the next ZapiszZestaw().
    if (d.Wynik == 1 && !d.Tekst().trimmed().isEmpty())
        eAdresy->addItem(d.Tekst().trimmed());
}

void TORaportyOkresoweKonf::Button8Click()
{
    if (!Robocze::Potwierdz())
        return;
    // Deleting the item removes it from the widget; the record follows at the next ZapiszZestaw().
    // With no current row nothing happens.
    if (QListWidgetItem *i = eAdresy->currentItem())
        delete i;
}

void TORaportyOkresoweKonf::Button5Click()
{
    if (!m_zestawy->Wybrany)
        return;
    TRekBXML_OpcjeExpImp *p = m_zestawy->Parametry(*m_zestawy->Wybrany, true);
    if (!p)
        return;
    TORaportyOkresoweKonf_TrescDlaKierowcy d(this);
    d.UstawTresc(ro::TrescStopki(*p));
    if (PokazDialogStopki)
        PokazDialogStopki(d);
    if (d.Wynik != 1)
        return;
    // The result is kept until after the table is written, so the part that fits is stored before
    // the user hears about the cut. By the limit in the message, 510 characters and one line end
    // fill the 512 places exactly.
    const bool calosc = ro::ZapiszTrescStopki(d.Tresc(), *p);
    m_zestawy->Tabela().Zapisz();
    if (!calosc)
        Robocze::Komunikat(QStringLiteral("Treść na dole dokumentu mieści najwyżej 512 znaków "
                                          "(każdy koniec linii zajmuje dwa). Nie zapisano "
                                          "końca tekstu."),
                           kRoUwaga);
}

void TORaportyOkresoweKonf::BitBtn5Click()
{
    if (OOGlowneVL)
        OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial19.pdf"));
}

void TORaportyOkresoweKonf::Button4Click()
{
    // Runs first so that the current editor contents are in the table before the settings are
    // sent.
    bZastClick();
    std::vector<ro::EksportOpcji> eksporty;
    for (const velmo::EksportOpcjiOkresowych &e : Eksporty)
        eksporty.push_back([this, e](TOBXML_OpcjeExpImp &t) { return e && e(t, this); });
    m_zestawy->WyslijUstawienia(eksporty);
    // Sending can change the synchronisation state, and the row colours are computed from the sets
    // while painting.
    Ekran->viewport()->update();
}

void TORaportyOkresoweKonf::Button7Click()
{
    // Just closes the window; nothing is saved on this path.
    close();
}
