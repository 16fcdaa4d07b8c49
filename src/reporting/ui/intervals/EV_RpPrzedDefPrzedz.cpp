/*
 * Builds the editor of interval definitions and moves data between its fields and Logika, which
 * owns the table. EkranClick is the hub: it writes the fields into the old Biezaca, then makes the
 * current row's record Biezaca and shows it. Name, numbers, radio buttons and check boxes reach
 * the record through pola() and ZapiszZmiany, while conditions and colours are written into it
 * directly. A key press starts a countdown that Timer1 ends with the same ZapiszZmiany. Since the
 * fields go to whatever Biezaca points at, code that replaces records must clear or move Biezaca
 * before a row is selected again.
 */
#include "reporting/ui/intervals/EV_RpPrzedDefPrzedz.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"
#include "platform/UiServices.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/ui/intervals/EV_RpPrzedDefMoment.h"
#include "shell/ui/WprowadzTekst.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The literals hold Polish letters in UTF-8, so they are decoded as such before TekstUI gets them.
QString t(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

} // namespace

// One row per definition of the editor's table, its name as the text.
class TModelDefinicjiPrzedzialow : public QAbstractTableModel
{
public:
    // Keeps a reference to the table, not a copy, so the table has to outlive the model's last
    // use. The class stands outside the unnamed namespaces because the dialog's header declares it
    // by name.
    explicit TModelDefinicjiPrzedzialow(const TOBXML_EVPrzedz &tabela, QObject *parent)
        : QAbstractTableModel(parent)
        , m_tabela(tabela)
    {}
    // A valid parent would mean a child level, which a flat table does not have, hence 0 rows
    // there.
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_tabela.LiczbaRekordow();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    // The row is checked against the present count because an index taken before a removal may
    // point past the end. Roles other than the display role get an empty value; the colours come
    // from TRysowanieDefinicji.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_tabela.LiczbaRekordow())
            return {};
        if (role == Qt::DisplayRole)
            return m_tabela.Rekord(index.row())->NZ;
        return {};
    }
    // Returns the table's own record, or null for a row past the end and for -1, which
    // WierszEkranu gives when nothing is current.
    const TRekDefPrzedzialu *Definicja(int wiersz) const
    {
        return wiersz >= 0 && wiersz < m_tabela.LiczbaRekordow() ? m_tabela.Rekord(wiersz)
                                                                 : nullptr;
    }
    // For a changed number or order of rows. The table changes outside the model, so the caller
    // resets afterwards; the view then forgets its current row without a currentRowChanged signal,
    // and a row has to be selected again.
    void Przeladuj()
    {
        beginResetModel();
        endResetModel();
    }
    // For changed names or colours with the same rows: the view repaints and keeps its current
    // row. An empty table is left out because there is no index (0, 0) to report.
    void Odswiez()
    {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
    }

private:
    const TOBXML_EVPrzedz &m_tabela;
};

namespace {

// Each definition's row in its own colours: a vertical gradient from 80 % of the background to
// the background (70 % of it when selected), the name in the text colour.
class TRysowanieDefinicji : public QStyledItemDelegate
{
public:
    TRysowanieDefinicji(const TModelDefinicjiPrzedzialow &model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const TRekDefPrzedzialu *d = m_model.Definicja(index.row());
        if (!d) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const bool wybrany = option.state & QStyle::State_Selected;
        // Scaling happens twice for a selected row: the bottom is 70 % of KT and the top 80 % of
        // that, so about 56 % of KT.
        const velmo::TColor c = wybrany ? Robocze::SkalujKolor(d->KT, 70) : d->KT;
        QLinearGradient g(option.rect.topLeft(), option.rect.bottomLeft());
        g.setColorAt(0, velmo::toQColor(Robocze::SkalujKolor(c, 80)));
        g.setColorAt(1, velmo::toQColor(c));
        // The view uses one painter for its cells, so the pen set here must not leak into the next
        // one.
        p->save();
        p->fillRect(option.rect, g);
        p->setPen(velmo::toQColor(d->KN));
        p->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, d->NZ);
        p->restore();
    }

private:
    const TModelDefinicjiPrzedzialow &m_model;
};

QLabel *podpis(const char *text, QWidget *parent)
{
    return new QLabel(t(text), parent);
}

} // namespace

TOEV_RpPrzedDefPrzedz::TOEV_RpPrzedDefPrzedz(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , Logika(folder)
{
    setObjectName(QStringLiteral("TOEV_RpPrzedDefPrzedz"));
    setWindowTitle(t("Definicja przedziałów"));
    // An empty result means the moment dialog ended without "OK"; EdytujWarunekNr then offers to
    // remove the condition. The dialog works on a copy, so the record stays untouched until the
    // result comes back.
    EdytujWarunek = [this](const TRekWarunekMomentu &w) -> std::optional<TRekWarunekMomentu> {
        TOEV_RpPrzedDefMoment d(this);
        d.Warunek = w;
        d.exec();
        if (d.Wynik != 1)
            return std::nullopt;
        return d.Warunek;
    };
    WybierzKolor = [this](velmo::TColor start) {
        return velmo::chooseColour(this, start);
    };

    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    QWidget *tlo = lay->parentWidget();
    auto *glowny = new QHBoxLayout();
    glowny->setSpacing(12);
    lay->addLayout(glowny, 1);

    // the list of definitions with its buttons
    auto *lewa = new QVBoxLayout();
    lewa->addWidget(podpis("Przedziały:", tlo));
    m_model = new TModelDefinicjiPrzedzialow(Logika.Tabela, this);
    Ekran = new QTableView(tlo);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(m_model);
    Ekran->setItemDelegate(new TRysowanieDefinicji(*m_model, Ekran));
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->verticalHeader()->setDefaultSectionSize(20);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setShowGrid(false);
    Ekran->setMinimumWidth(230);
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(Ekran->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EkranClick(); });
    lewa->addWidget(Ekran, 1);
    bDodaj = velmo::dialogButton(t("Dodaj przedział"), tlo);
    bUsun = velmo::dialogButton(t("Usuń przedział"), tlo);
    auto *przyciskiListy = new QHBoxLayout();
    przyciskiListy->addWidget(bDodaj);
    przyciskiListy->addWidget(bUsun);
    lewa->addLayout(przyciskiListy);
    auto *szablony = new QHBoxLayout();
    szablony->addWidget(podpis("Szablon:", tlo));
    bOdczytaj = new QToolButton(tlo);
    bOdczytaj->setText(t("Odczytaj"));
    bZapisz = new QToolButton(tlo);
    bZapisz->setText(t("Zapisz"));
    szablony->addWidget(bOdczytaj);
    szablony->addWidget(bZapisz);
    szablony->addStretch(1);
    lewa->addLayout(szablony);
    glowny->addLayout(lewa);

    // the fields of the current definition
    auto *prawa = new QVBoxLayout();
    prawa->setSpacing(8);
    auto *naglowek = new QGridLayout();
    naglowek->addWidget(podpis("Nazwa:", tlo), 0, 0);
    eNazwa = new QLineEdit(tlo);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    eNazwa->setMaxLength(TOBXML_EVPrzedz::kTekst);
    naglowek->addWidget(eNazwa, 0, 1, 1, 4);
    naglowek->addWidget(podpis("Kolor napisu:", tlo), 1, 0);
    ImNap = new QLabel(tlo);
    ImNap->setFixedSize(48, 20);
    naglowek->addWidget(ImNap, 1, 1);
    naglowek->addWidget(podpis("Kolor tła:", tlo), 1, 2, Qt::AlignRight);
    ImTlo = new QLabel(tlo);
    ImTlo->setFixedSize(48, 20);
    naglowek->addWidget(ImTlo, 1, 3);
    naglowek->setColumnStretch(4, 1);
    prawa->addLayout(naglowek);

    // Pass 0 builds the start group and pass 1 the end group. Conditions are stored at g * 3 + k,
    // so the third end condition is 1 * 3 + 2 = 5, the same index as in Warunki.
    for (int g = 0; g < 2; ++g) {
        auto *grupa = new QGroupBox(t(g == 0 ? "Rozpoczęcie:" : "Zakończenie:"), tlo);
        auto *siatka = new QGridLayout(grupa);
        siatka->setHorizontalSpacing(6);
        siatka->setVerticalSpacing(4);
        for (int k = 0; k < 3; ++k) {
            auto *e = new QLineEdit(grupa);
            e->setReadOnly(true);
            e->setCursor(Qt::PointingHandCursor);
            e->setObjectName(QStringLiteral("%1%2").arg(g == 0 ? "eStart" : "eStop").arg(k + 1));
            e->setPlaceholderText(t("(kliknij, aby określić warunek)"));
            e->installEventFilter(this);
            eWarunki[std::size_t(g * 3 + k)] = e;
            if (k > 0) {
                // The first condition has nothing before it to be joined to, so each group has two
                // I/LUB pairs: the third end condition gets 1 * 2 + 2 - 1 = 3.
                const std::size_t i = std::size_t(g * 2 + k - 1);
                // Each pair needs a button group of its own. Radio buttons with the same parent
                // exclude one another by default, so the two pairs in this box would otherwise
                // share a single choice.
                auto *para = new QButtonGroup(grupa);
                rbI[i] = new QRadioButton(t("I"), grupa);
                rbLUB[i] = new QRadioButton(t("LUB"), grupa);
                rbI[i]->setChecked(true);
                para->addButton(rbI[i]);
                para->addButton(rbLUB[i]);
                siatka->addWidget(rbI[i], k, 0);
                siatka->addWidget(rbLUB[i], k, 1);
            }
            siatka->addWidget(e, k, 2);
        }
        siatka->setColumnStretch(2, 1);
        if (g == 0) {
            cbStartLast
                    = new QCheckBox(t("Uwzględnij ostatnie wystąpienie przed zakończeniem"), grupa);
            // Made in the first pass but placed in the end group: adding it to that group's grid
            // in the second pass also moves it to that parent.
            cbKoniecBrakPocz = new QCheckBox(t("Koniec warunku początkowego"), grupa);
            cbStartPoczJazd = new QCheckBox(t("Dosuń rozpoczęcie do początku jazdy"), grupa);
            siatka->addWidget(cbStartLast, 3, 0, 1, 3);
            siatka->addWidget(cbStartPoczJazd, 4, 0, 1, 3);
        } else {
            siatka->addWidget(cbKoniecBrakPocz, 3, 0, 1, 3);
            cbStopKonJazd = new QCheckBox(t("Dosuń zakończenie do końca jazdy"), grupa);
            siatka->addWidget(cbStopKonJazd, 4, 0, 1, 3);
        }
        prawa->addWidget(grupa);
    }

    auto *limity = new QGroupBox(t("Ograniczenia"), tlo);
    auto *sl = new QGridLayout(limity);
    sl->setVerticalSpacing(4);
    // The order must match eLiczby and TPola::liczby, because PokazDefinicje and pola() copy the
    // numbers by index.
    const struct
    {
        const char *nazwa, *przed, *po;
        int wiersz, kolumna;
    } liczby[5] = {{"eMinTime", "Nie krótszy niż:", "min.", 0, 0},
                   {"eMaxTime", "Nie dłuższy niż:", "min.", 1, 0},
                   {"eMinKM", "Nie krótszy niż:", "km", 0, 3},
                   {"eMaxKM", "Nie dłuższy niż:", "km", 1, 3},
                   {"eMinOdstep", "Scalaj gdy odstęp poniżej: ", "min.", 2, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        auto *e = new QLineEdit(QStringLiteral("0"), limity);
        e->setObjectName(QString::fromLatin1(liczby[i].nazwa));
        e->setFixedWidth(60);
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        eLiczby[i] = e;
        sl->addWidget(podpis(liczby[i].przed, limity), liczby[i].wiersz, liczby[i].kolumna);
        sl->addWidget(e, liczby[i].wiersz, liczby[i].kolumna + 1);
        sl->addWidget(podpis(liczby[i].po, limity), liczby[i].wiersz, liczby[i].kolumna + 2);
    }
    sl->setColumnMinimumWidth(2, 40);
    sl->setColumnStretch(6, 1);
    prawa->addWidget(limity);
    prawa->addStretch(1);
    glowny->addLayout(prawa, 1);
    eNazwa->installEventFilter(this);

    bZast = velmo::dialogButton(t("Zastosuj"), tlo);
    bZast->setObjectName(QStringLiteral("bZast"));
    bZamknij = velmo::dialogButton(t("Zamknij"), tlo);
    lay->addLayout(velmo::buttonRow({bZast, bZamknij}));

    connect(bDodaj, &QPushButton::clicked, this, &TOEV_RpPrzedDefPrzedz::Button1Click);
    connect(bUsun, &QPushButton::clicked, this, &TOEV_RpPrzedDefPrzedz::Button6Click);
    connect(bZast, &QPushButton::clicked, this, &TOEV_RpPrzedDefPrzedz::bZastClick);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::close);
    connect(bOdczytaj, &QToolButton::clicked, this, &TOEV_RpPrzedDefPrzedz::SpeedButton1Click);
    connect(bZapisz, &QToolButton::clicked, this, &TOEV_RpPrzedDefPrzedz::SpeedButton2Click);
    // A QLabel has no clicked signal, so clicks on the colour samples are caught in eventFilter.
    for (QLabel *sw : {ImNap, ImTlo})
        sw->installEventFilter(this);
    connect(&Timer1, &QTimer::timeout, this, &TOEV_RpPrzedDefPrzedz::Timer1Timer);
    Timer1.setInterval(400);
    resize(780, 560);
    Robocze::UstawGradientyFormy(this);
}

TOEV_RpPrzedDefPrzedz::~TOEV_RpPrzedDefPrzedz()
{
    // The model is a child object and is deleted after the member Logika, whose table it refers
    // to. Detaching the view first keeps it from asking the model for rows once the table is gone.
    Ekran->setModel(nullptr);
}

void TOEV_RpPrzedDefPrzedz::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Stopping the timer drops a running countdown, so text typed just before closing is not copied
// into the record by it.
void TOEV_RpPrzedDefPrzedz::closeEvent(QCloseEvent *event)
{
    Timer1.stop();
    QDialog::closeEvent(event);
}

// Starts from a clean state on each show and after a template is read. Biezaca is cleared before a
// row is selected, so that EkranClick does not write the leftover field texts into a record. With
// no definitions, PokazDefinicje blanks the text fields instead.
void TOEV_RpPrzedDefPrzedz::FormShow()
{
    Timer1.start();
    Odliczanie = 0;
    Logika.Biezaca = nullptr;
    m_model->Przeladuj();
    if (Logika.Tabela.LiczbaRekordow() > 0)
        UstawWiersz(0);
    else
        PokazDefinicje();
    Logika.Zastosuj = false;
    wyswietlZastosuj();
}

int TOEV_RpPrzedDefPrzedz::WierszEkranu() const
{
    return Ekran->currentIndex().isValid() ? Ekran->currentIndex().row() : -1;
}

// Setting the index that is already current emits no row change, so that case calls EkranClick
// itself. After Przeladuj nothing is current, and any existing row goes through the signal.
void TOEV_RpPrzedDefPrzedz::UstawWiersz(int wiersz)
{
    const QModelIndex i = m_model->index(wiersz, 0);
    if (Ekran->currentIndex() == i)
        EkranClick(); // the same row again: shown as after a click
    else
        Ekran->setCurrentIndex(i); // EkranClick through the row change
}

// The order matters: ZapiszZmiany has to run while Biezaca is still the previous definition, or
// its field values would land in the newly selected one. With no current row Biezaca stays as it
// is.
void TOEV_RpPrzedDefPrzedz::EkranClick()
{
    ZapiszZmiany();
    if (const TRekDefPrzedzialu *d = m_model->Definicja(WierszEkranu())) {
        // The model hands out const pointers, but the table belongs to the non-const Logika, so
        // its records may be changed through this pointer.
        Logika.Biezaca = const_cast<TRekDefPrzedzialu *>(d);
        PokazDefinicje();
    }
}

void TOEV_RpPrzedDefPrzedz::RysujKolor(QLabel *obraz, velmo::TColor kolor)
{
    QPixmap pm(obraz->size());
    pm.fill(velmo::toQColor(kolor));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // drawRect draws its right and bottom edges one pixel beyond the given size: for a 48 x 20
    // label it gets 47 x 19, and the frame ends on the last column and row.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    p.end();
    obraz->setPixmap(pm);
}

// Fills the widgets from Biezaca. Setting texts in code produces no key press, so it starts no
// countdown.
void TOEV_RpPrzedDefPrzedz::PokazDefinicje()
{
    const TRekDefPrzedzialu *d = Logika.Biezaca;
    const TEV_RpPrzedDefPrzedzLogika::TPola p = TEV_RpPrzedDefPrzedzLogika::Pola(d);
    eNazwa->setText(p.nazwa);
    for (std::size_t i = 0; i < 5; ++i)
        eLiczby[i]->setText(p.liczby[i]);
    EV_RPrzedz::TNazwyZCache nazwy;
    for (std::size_t i = 0; i < 6; ++i)
        eWarunki[i]->setText(d ? EV_RPrzedz::OpisMomentu(d->Warunki[i], nazwy) : QString());
    // Without a definition the texts above are already blank; the colour samples, radio buttons
    // and check boxes keep their last state.
    if (!d)
        return;
    RysujKolor(ImTlo, d->KT);
    RysujKolor(ImNap, d->KN);
    // The button to be chosen is checked and its group clears the other; unchecking the checked
    // button of an exclusive group would have no effect.
    for (std::size_t i = 0; i < 4; ++i)
        (p.lub[i] ? rbLUB[i] : rbI[i])->setChecked(true);
    cbStartLast->setChecked(d->ASL);
    cbStartPoczJazd->setChecked(d->SPJ);
    cbStopKonJazd->setChecked(d->SKJ);
    cbKoniecBrakPocz->setChecked(d->KBP);
}

// Reads the widgets by the same indices as PokazDefinicje writes them. Numbers are passed on as
// typed text; conditions and colours are absent because they are already in the record.
TEV_RpPrzedDefPrzedzLogika::TPola TOEV_RpPrzedDefPrzedz::pola() const
{
    TEV_RpPrzedDefPrzedzLogika::TPola p;
    p.nazwa = eNazwa->text();
    for (std::size_t i = 0; i < 5; ++i)
        p.liczby[i] = eLiczby[i]->text();
    for (std::size_t i = 0; i < 4; ++i)
        p.lub[i] = !rbI[i]->isChecked();
    p.ASL = cbStartLast->isChecked();
    p.KBP = cbKoniecBrakPocz->isChecked();
    p.SPJ = cbStartPoczJazd->isChecked();
    p.SKJ = cbStopKonJazd->isChecked();
    return p;
}

// Safe to call with nothing current: it then does nothing. The list is refreshed rather than
// reset, since a reset would lose the current row in the middle of typing.
void TOEV_RpPrzedDefPrzedz::ZapiszZmiany()
{
    if (!Logika.Biezaca)
        return;
    if (Logika.ZapiszZmiany(pola()))
        m_model->Odswiez();
    wyswietlZastosuj();
}

void TOEV_RpPrzedDefPrzedz::wyswietlZastosuj()
{
    bZast->setEnabled(Logika.Zastosuj);
}

// A key sets Odliczanie to 2, the next tick makes it 1 and the one after that 0, which saves once.
// At 0 the first test fails and later ticks do nothing; another key meanwhile sets it back to 2.
void TOEV_RpPrzedDefPrzedz::Timer1Timer()
{
    if (Odliczanie > 0 && --Odliczanie == 0)
        ZapiszZmiany();
}

// Watches the fields without consuming anything: the event goes on to the base class, so a key
// still reaches its line edit. Conditions and colour samples react to the release of any mouse
// button, and their dialog runs before the release is passed on.
bool TOEV_RpPrzedDefPrzedz::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == eNazwa
            || std::find(eLiczby.begin(), eLiczby.end(), watched) != eLiczby.end()))
        Odliczanie = 2;
    if (event->type() == QEvent::MouseButtonRelease) {
        for (std::size_t i = 0; i < eWarunki.size(); ++i)
            if (watched == eWarunki[i])
                EdytujWarunekNr(int(i));
        if (watched == ImNap || watched == ImTlo)
            KolorClick(watched == ImTlo);
    }
    return QDialog::eventFilter(watched, event);
}

// Changes condition i (0..5) of the current definition in place. The reference points into the
// record, so that record must not be moved or removed while the dialog is open.
void TOEV_RpPrzedDefPrzedz::EdytujWarunekNr(int i)
{
    TRekDefPrzedzialu *d = Logika.Biezaca;
    if (!d || i < 0 || i >= 6 || !EdytujWarunek)
        return;
    TRekWarunekMomentu &w = d->Warunki[std::size_t(i)];
    if (const std::optional<TRekWarunekMomentu> nowy = EdytujWarunek(w)) {
        w = *nowy;
    } else if (Robocze::Potwierdz(t("Czy usunąć istniejący warunek?"))) {
        // Removal clears just the kind; the other members of the condition keep their values.
        w.TP = 0;
    } else {
        return;
    }
    EV_RPrzedz::TNazwyZCache nazwy;
    eWarunki[std::size_t(i)]->setText(EV_RPrzedz::OpisMomentu(w, nazwy));
    Logika.Zastosuj = true;
    wyswietlZastosuj();
}

// Pending field values are saved first, while Biezaca is still the old definition, because Dodaj
// moves Biezaca to the new record. Cancelling and an empty name both end here without adding.
void TOEV_RpPrzedDefPrzedz::Button1Click()
{
    ZapiszZmiany();
    const std::optional<QString> nazwa = TOWprowadzTekst::Zapytaj(
            this, t("Podaj nazwę przedziału"), QString(), TOBXML_EVPrzedz::kTekst);
    if (!nazwa || nazwa->isEmpty())
        return;
    if (Logika.Dodaj(*nazwa) == TEV_RpPrzedDefPrzedzLogika::Dodanie::Istnieje) {
        Robocze::KomunikatOkna(0, 0, t("Podana nazwa już istnieje!"), t("Uwaga"));
        return;
    }
    // Kept before Biezaca is cleared below, since it is needed to find the new record's row.
    TRekDefPrzedzialu *nowa = Logika.Biezaca;
    const bool zastosuj = Logika.Zastosuj;
    m_model->Przeladuj();
    // the edits were applied above: the new row's click must not put the old definition's
    // fields into the new one
    Logika.Biezaca = nullptr;
    UstawWiersz(Logika.Pozycja(nowa));
    Logika.Zastosuj = zastosuj; // adding alone leaves "Zastosuj" as it was
    wyswietlZastosuj();
}

// EkranClick comes first so that pending edits are stored and Biezaca matches the row the question
// is about.
void TOEV_RpPrzedDefPrzedz::Button6Click()
{
    EkranClick();
    if (!Robocze::Potwierdz())
        return;
    const int wiersz = WierszEkranu();
    if (!Logika.Usun(wiersz))
        return;
    // Usun has to leave Biezaca off the removed record, because UstawWiersz reaches ZapiszZmiany
    // before it picks the new one. The last row becomes current: with 4 definitions before the
    // removal, that is row 2.
    m_model->Przeladuj();
    if (Logika.Tabela.LiczbaRekordow() > 0)
        UstawWiersz(Logika.Tabela.LiczbaRekordow() - 1);
    wyswietlZastosuj();
}

// Picks the background KT or the name's colour KN and writes it straight into the record. The list
// rows are painted in these colours, so the list is refreshed too.
void TOEV_RpPrzedDefPrzedz::KolorClick(bool tlo)
{
    TRekDefPrzedzialu *d = Logika.Biezaca;
    if (!d || !WybierzKolor)
        return;
    velmo::TColor &kolor = tlo ? d->KT : d->KN;
    const std::optional<velmo::TColor> nowy = WybierzKolor(kolor);
    if (!nowy)
        return;
    kolor = *nowy;
    RysujKolor(tlo ? ImTlo : ImNap, kolor);
    m_model->Odswiez();
    Logika.Zastosuj = true;
    wyswietlZastosuj();
}

// EkranClick saves the fields first; otherwise typing whose countdown is still running would be
// missing from what is stored.
void TOEV_RpPrzedDefPrzedz::bZastClick()
{
    EkranClick();
    if (!Logika.ZastosujZmiany())
        Robocze::Komunikat(t("Nie udało się zapisać definicji przedziałów."), t("Uwaga"));
    wyswietlZastosuj();
}

void TOEV_RpPrzedDefPrzedz::SpeedButton1Click()
{
    const QString plik = velmo::ui().chooseOpenFile(t("Odczytaj"), t("Plik przedziałow (*.erp)"));
    if (plik.isEmpty())
        return;
    if (!Logika.OdczytajSzablon(plik))
        Robocze::Komunikat(t("Nie udało się odczytać szablonu przedziałów."), t("Uwaga"));
    // Runs after success and failure alike. It clears Biezaca before selecting, so the fields
    // still on screen are not copied into the table just read.
    FormShow();
}

// Pending changes are applied before the file is chosen, so they stay applied even if the choice
// is then cancelled.
void TOEV_RpPrzedDefPrzedz::SpeedButton2Click()
{
    if (Logika.Zastosuj)
        bZastClick();
    const QString plik = velmo::ui().chooseSaveFile(t("Zapisz"), t("Plik przedziałow (*.erp)"),
                                                    QStringLiteral("erp"));
    if (plik.isEmpty())
        return;
    const auto wynik = SzablonyPrzedzialow::Zapisz(Logika.Tabela, plik, [](const QString &bin) {
        return Robocze::Potwierdz(t("Plik %1 już istnieje. Zastąpić go?").arg(bin));
    });
    // Just an error is reported; other results, whatever the answer about replacing the file, end
    // without a message.
    if (wynik == SzablonyPrzedzialow::WynikZapisu::Blad)
        Robocze::Komunikat(t("Nie udało się zapisać szablonu przedziałów."), t("Uwaga"));
}
