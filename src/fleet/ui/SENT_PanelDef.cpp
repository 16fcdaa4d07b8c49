/*
 * Shows the vehicles with their SENT settings in a sortable, searchable grid and edits one of them
 * in a modal dialog. The window owns Logika, and the grid model keeps a reference to it instead of
 * a copy, so a change to Logika.Lista has to be followed by a model refresh. Showing the window
 * loads the list. A double click hands a copy of the row to the dialog, and the edited copy goes
 * to Logika.Zapisz after OK. Dialogs are opened through replaceable function members, so the same
 * path can run without a user.
 */
#include "fleet/ui/SENT_PanelDef.h"

#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"
#include "reporting/ui/periodicsets/WProwadzTekstCB.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The grid's rows: the window's entry list, read where it lies.
class TSENTModelListy : public QAbstractTableModel
{
public:
    explicit TSENTModelListy(TSENT_PanelDefLogika &logika, QObject *parent)
        : QAbstractTableModel(parent)
        , m_logika(logika)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : int(m_logika.Lista.size());
    }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : TSENT_PanelDefLogika::kKolumny;
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // A view may still ask about a row that a shorter list no longer has, so the bound is
        // checked against the live list before indexing.
        if (!i.isValid() || i.row() >= int(m_logika.Lista.size()))
            return {};
        const TRekPojazdSENT &p = m_logika.Lista[std::size_t(i.row())];
        if (role == Qt::DisplayRole)
            return TSENT_PanelDefLogika::TekstKomorki(p, i.column());
        if (role == Qt::ForegroundRole) {
            // Without a clock function the moment passed to Kolor is 0. The colour is worked out
            // at paint time, so it follows the clock whenever a cell is redrawn.
            const TDateTime teraz = m_logika.Uslugi.teraz ? m_logika.Uslugi.teraz() : 0;
            switch (TSENT_PanelDefLogika::Kolor(p, teraz)) {
            case TSENT_PanelDefLogika::KolorTekstu::Zielony:
                return QColor(0, 128, 0);
            case TSENT_PanelDefLogika::KolorTekstu::Szary:
                return QColor(128, 128, 128);
            default:
                return QColor(Qt::black);
            }
        }
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        static const char *const naglowki[] = {"Pojazd",
                                               "Rejestracja",
                                               "Identyfikator techniczny",
                                               "Identyfikator biznesowy",
                                               "Początek integracji",
                                               "Koniec integracji"};
        if (role == Qt::DisplayRole && s >= 0 && s < TSENT_PanelDefLogika::kKolumny)
            return QString::fromUtf8(naglowki[s]);
        if (role == Qt::FontRole) {
            // The heading of the sorted column is bold. The constructor therefore measures
            // captions in a bold font, since a click can make another column the sorted one.
            QFont f;
            f.setBold(s == m_logika.KolumnaSortu);
            return f;
        }
        return {};
    }
    // For use after the list was reloaded or reordered. The reset makes the view read the row
    // count again and drops the selection, which would otherwise point at a different vehicle.
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }
    // For use when the rows kept their number and order, as after an edit: unlike odswiez it
    // leaves the selection and scroll position alone. An empty list has no last row to name, hence
    // the check before dataChanged.
    void odswiezKomorki()
    {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    TSENT_PanelDefLogika &m_logika;
};

namespace {

// Selected rows on light grey, the row's own text colour kept.
class SentWierszDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opt, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(opt, i);
        // The base class applies the row's colour to normal text only, and selected text is drawn
        // with HighlightedText. Copying the colour there keeps a green or grey row recognisable
        // while it is selected, in an active and in an inactive window.
        const QColor tekst = i.data(Qt::ForegroundRole).value<QColor>();
        for (const auto grupa : {QPalette::Active, QPalette::Inactive}) {
            opt->palette.setColor(grupa, QPalette::Highlight, QColor(200, 200, 200));
            opt->palette.setColor(grupa, QPalette::HighlightedText, tekst);
        }
        opt->backgroundBrush = QBrush(Qt::white);
    }
};

QPushButton *sentPrzyciskSchowka(QWidget *parent, QLineEdit *pole)
{
    auto *b = new QPushButton(QStringLiteral("Do schowka"), parent);
    // The text is read at the click, so for an editable field the clipboard gets what is typed
    // there now, even before OK. The lambda holds a bare pointer, so the field has to live as long
    // as the button; here both are children of one dialog.
    QObject::connect(b, &QPushButton::clicked, parent, [pole] {
        if (QClipboard *c = QGuiApplication::clipboard())
            c->setText(pole->text());
    });
    return b;
}

} // namespace

// Fills the controls from p and keeps a copy of it in m_wynik. The controls are not bound to that
// copy: bOKClick transfers them, so after a cancel Wynik() still returns the record as it came in.
TOSENT_DanePoj::TOSENT_DanePoj(const TRekPojazdSENT &p, const QStringList &maile,
                               const QStringList &adresy, QWidget *parent)
    : QDialog(parent)
    , m_wynik(p)
    , m_adresy(adresy)
{
    setObjectName(QStringLiteral("OSENT_DanePoj"));
    setWindowTitle(QStringLiteral("Dane integrowanego pojazdu"));
    PokazWprowadzanie = [](TOWProwadzTekstCB &d) {
        d.exec();
    };
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 10);
    auto *f = new QFormLayout;
    f->setLabelAlignment(Qt::AlignRight);
    // The button pointer is taken by reference because the helper creates the button and stores it
    // in the member passed in. The field must already exist when the helper is called.
    const auto zPrzyciskiem = [this](QLineEdit *e, QPushButton *&b) {
        auto *h = new QHBoxLayout;
        h->addWidget(e, 1);
        b = sentPrzyciskSchowka(this, e);
        h->addWidget(b);
        return h;
    };
    eNazwa = new QLineEdit(p.Nazwa, this);
    eNazwa->setReadOnly(true);
    f->addRow(QStringLiteral("Nazwa:"), eNazwa);
    eRejestracja = new QLineEdit(p.Rejestracja, this);
    eRejestracja->setReadOnly(true);
    f->addRow(QStringLiteral("Numer rejestracyjny:"), zPrzyciskiem(eRejestracja, bSchowekRej));
    eIdTech = new QLineEdit(QString::number(p.IdTechniczny), this);
    eIdTech->setReadOnly(true);
    f->addRow(QStringLiteral("Identyfikator techniczny:"), zPrzyciskiem(eIdTech, bSchowekTech));
    eIdBiz = new QLineEdit(p.IdBiznesowy, this);
    eIdBiz->setMaxLength(15);
    f->addRow(QStringLiteral("Identyfikator biznesowy:"), zPrzyciskiem(eIdBiz, bSchowekBiz));
    auto *okres = new QHBoxLayout;
    eOd = new TWprowadzDate(this);
    eDo = new TWprowadzDate(this);
    // The period is edited in whole days, so the time part is cut off: 46112.75 is shown as day
    // 46112. A value of zero or less counts as no date and is passed on as -1.
    eOd->UstawDate(p.Od > 0 ? std::floor(p.Od) : -1);
    eDo->UstawDate(p.Do > 0 ? std::floor(p.Do) : -1);
    okres->addWidget(eOd);
    okres->addWidget(new QLabel(QStringLiteral("-"), this));
    okres->addWidget(eDo);
    okres->addStretch(1);
    f->addRow(QStringLiteral("Okres integracji SENT:"), okres);
    cbMail = new QComboBox(this);
    cbMail->setEditable(true);
    cbMail->addItems(maile);
    // Has to come after addItems: filling an empty combo selects its first entry and would put
    // that address in the edit line in place of the vehicle's own.
    cbMail->setEditText(p.Mail);
    cbMail->lineEdit()->setMaxLength(64);
    f->addRow(QStringLiteral("Mail kontaktowy:"), cbMail);
    l->addLayout(f);
    l->addWidget(new QLabel(QStringLiteral("Powiadomienia o awariach centralki:"), this));
    auto *h = new QHBoxLayout;
    lbPowiadomienia = new QListWidget(this);
    lbPowiadomienia->addItems(TSENT_PanelDefLogika::RozdzielAdresy(p.Powiadomienia));
    h->addWidget(lbPowiadomienia, 1);
    auto *hb = new QVBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    hb->addWidget(bDodaj);
    hb->addWidget(bUsun);
    hb->addStretch(1);
    h->addLayout(hb);
    l->addLayout(h, 1);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    b->addWidget(bOK);
    b->addWidget(bAnuluj);
    l->addLayout(b);
    resize(470, 430);
    connect(bDodaj, &QPushButton::clicked, this, &TOSENT_DanePoj::bDodajClick);
    connect(bUsun, &QPushButton::clicked, this, &TOSENT_DanePoj::bUsunClick);
    connect(bOK, &QPushButton::clicked, this, &TOSENT_DanePoj::bOKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Offers the known addresses and appends the chosen or typed one to the list. Cancelling, an empty
// text and an address already listed leave the list as it was. The duplicate test needs an exact
// match, so two spellings differing in case count as two entries.
void TOSENT_DanePoj::bDodajClick()
{
    TOWProwadzTekstCB d(this);
    d.setWindowTitle(QStringLiteral("Wprowadz numer telefonu lub adres mail"));
    d.Wyczysc();
    for (const QString &a : m_adresy)
        d.DodajPozycje(a);
    d.ZbudujListe();
    PokazWprowadzanie(d);
    if (d.Wynik != 1)
        return;
    const QString t = d.Tekst();
    if (t.isEmpty() || !lbPowiadomienia->findItems(t, Qt::MatchExactly).isEmpty())
        return;
    lbPowiadomienia->addItem(t);
}

void TOSENT_DanePoj::bUsunClick()
{
    // There is no current item when the list is empty or nothing was picked, and then no question
    // is asked. Deleting a QListWidgetItem also takes it out of its list, so no separate removal
    // is needed.
    QListWidgetItem *i = lbPowiadomienia->currentItem();
    if (!i || !Robocze::Potwierdz())
        return;
    delete i;
}

// Checks first and copies afterwards: when SprawdzDialog returns a message, the dialog stays open
// and m_wynik is untouched. The caller reads Wynik() after accept, so the fields have to be copied
// before that call.
void TOSENT_DanePoj::bOKClick()
{
    const TDateTime od = eOd->PobierzDate();
    const TDateTime do_ = eDo->PobierzDate();
    const QString mail = cbMail->currentText();
    if (const QString blad = TSENT_PanelDefLogika::SprawdzDialog(od, do_, mail); !blad.isEmpty()) {
        velmo::ui().showMessage(blad, QStringLiteral("Uwaga"));
        return;
    }
    QStringList adresy;
    for (int i = 0; i < lbPowiadomienia->count(); ++i)
        adresy.append(lbPowiadomienia->item(i)->text());
    m_wynik.IdBiznesowy = eIdBiz->text();
    m_wynik.Od = od;
    m_wynik.Do = do_;
    m_wynik.Mail = mail;
    m_wynik.Powiadomienia = TSENT_PanelDefLogika::PolaczAdresy(adresy);
    accept();
}

// Builds the grid and search field and wires them to Logika, but loads nothing; the data comes
// with the first show. PokazDialog gets its default here and can be replaced before Edytuj runs.
TOSENT_PanelDef::TOSENT_PanelDef(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OSENT_PanelDef"));
    setWindowTitle(QStringLiteral("SENT integracja"));
    PokazDialog = [](TOSENT_DanePoj &d) {
        return d.exec() == QDialog::Accepted;
    };
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    m_model = new TSENTModelListy(Logika, this);
    Siatka = new QTableView(this);
    Siatka->setObjectName(QStringLiteral("Siatka"));
    Siatka->setModel(m_model);
    Siatka->setItemDelegate(new SentWierszDelegate(Siatka));
    Siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    Siatka->setSelectionMode(QAbstractItemView::SingleSelection);
    Siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Siatka->verticalHeader()->hide();
    Siatka->verticalHeader()->setDefaultSectionSize(20);
    Siatka->horizontalHeader()->setSectionsClickable(true);
    Siatka->horizontalHeader()->setHighlightSections(false);
    // the columns' own widths, widened only where the program's font needs more for the
    // header or a date ("yyyy-mm-dd hh:mm:ss") than the width allows
    const int szerokosci[] = {281, 130, 153, 122, 109, 95};
    QFont pogrubiona = Siatka->horizontalHeader()->font();
    pogrubiona.setBold(true);
    const QFontMetrics naglowek(pogrubiona);
    const int data = Siatka->fontMetrics().horizontalAdvance(QStringLiteral("2026-03-31 00:00:00"));
    int suma = 0;
    for (int c = 0; c < TSENT_PanelDefLogika::kKolumny; ++c) {
        // Takes the larger of the fixed width and the bold caption plus 16 pixels; the two date
        // columns must also fit a full date plus 12. If the date measures 110 pixels and the
        // caption less, column 4 gets 122 instead of 109.
        int w = std::max(szerokosci[c],
                         naglowek.horizontalAdvance(
                                 m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
                                 + 16);
        if (c >= 4)
            w = std::max(w, data + 12);
        Siatka->setColumnWidth(c, w);
        suma += w;
    }
    Siatka->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(Siatka, 1);
    auto *s = new QHBoxLayout;
    s->addWidget(new QLabel(QStringLiteral("Wyszukaj:"), this));
    eWyszukaj = new QLineEdit(this);
    eWyszukaj->setObjectName(QStringLiteral("eWyszukaj"));
    s->addWidget(eWyszukaj, 1);
    l->addLayout(s);
    // With no column widened the widths add up to 890, so the window opens 930 wide. The extra 40
    // pixels hold the two 6-pixel margins and leave 28 for the frame and a scroll bar.
    resize(suma + 40, 480);

    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &TOSENT_PanelDef::Timer1Timer);
    // Typing restarts the countdown instead of searching at once. At 200 ms a tick, the search
    // runs on the second tick, between 200 and 400 ms after the last keystroke.
    connect(eWyszukaj, &QLineEdit::textEdited, this, [this] { Odliczanie = 2; });
    connect(Siatka->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TOSENT_PanelDef::KliknietoNaglowek);
    // Qt reports the second press of a quick pair as a double click, so both signals lead to the
    // same handler. The repeat on the same column ends at its first test.
    connect(Siatka->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TOSENT_PanelDef::KliknietoNaglowek);
    connect(Siatka, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { Edytuj(i.row()); });
    Timer1.start();
}

TOSENT_PanelDef::~TOSENT_PanelDef() = default;

void TOSENT_PanelDef::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Skipping them avoids a reload that would drop the selection.
    if (!event->spontaneous())
        FormShow();
}

void TOSENT_PanelDef::FormShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The list has to be loaded before the model is reset, because the view reads it again during
    // the reset. Override cursors are stacked, so the wait cursor needs its matching restore.
    Logika.Wczytaj();
    QApplication::restoreOverrideCursor();
    m_model->odswiez();
    eWyszukaj->setFocus();
}

// Sorts by another column. A click on the column already sorted does nothing, so it doesn't
// reverse the order. The reset moves the bold heading and clears the selection.
void TOSENT_PanelDef::KliknietoNaglowek(int kolumna)
{
    if (kolumna == Logika.KolumnaSortu || kolumna < 0)
        return;
    Logika.Sortuj(kolumna);
    m_model->odswiez();
}

void TOSENT_PanelDef::Timer1Timer()
{
    // The timer runs all the time, and zero means no search is pending. From 2 the first tick
    // leaves 1 and returns, and the second reaches 0 and searches once.
    if (Odliczanie <= 0)
        return;
    if (--Odliczanie > 0)
        return;
    const int w = Logika.Wyszukaj(eWyszukaj->text());
    if (w >= 0) {
        Siatka->selectRow(w);
        Siatka->scrollTo(m_model->index(w, 0));
    }
}

// Returns -1 when nothing is selected, a value Edytuj rejects, so the result can be passed to it
// directly.
int TOSENT_PanelDef::WybranyWiersz() const
{
    const QModelIndexList r = Siatka->selectionModel()->selectedRows();
    return r.isEmpty() ? -1 : r.first().row();
}

// Edits the vehicle in the given row and ignores a row outside the list. The dialog works on its
// own copy, so the list entry stays as it was until Zapisz is called with the result. The cells
// are redrawn only if Zapisz reports success; rows keep their order, so no reset is needed.
void TOSENT_PanelDef::Edytuj(int wiersz)
{
    if (wiersz < 0 || wiersz >= int(Logika.Lista.size()))
        return;
    TOSENT_DanePoj d(Logika.Lista[std::size_t(wiersz)], Logika.Maile(), Logika.AdresyPowiadomien(),
                     this);
    if (!PokazDialog(d))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool zapisano = Logika.Zapisz(wiersz, d.Wynik());
    QApplication::restoreOverrideCursor();
    if (zapisano)
        m_model->odswiezKomorki();
}

namespace velmo {

void registerSentPanelWindow()
{
    // Registers a factory under the class name: a call creates a new window with the given owner
    // as its parent, so Qt deletes it together with that owner.
    registerCommandWindow(QStringLiteral("TOSENT_PanelDef"),
                          [](QWidget *owner) -> QWidget * { return new TOSENT_PanelDef(owner); });
}

} // namespace velmo
