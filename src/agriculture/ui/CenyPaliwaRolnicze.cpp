/*
 * Lets the user view, edit, add and delete fuel purchases and exchange them with the server. The
 * logic object holds the table, the grid model a copy of its rows, and m_biezacy the entry the two
 * fields stand for. A selected row reaches the fields through pokazWiersz; an edit goes back
 * through zmieniony and zapiszBiezacy. View rows are positions in the sorted and filtered proxy
 * and must pass wierszZrodla before they index the model. m_odswiezanie silences the selection
 * handlers during the window's own changes, and m_zajety keeps the window open during an exchange.
 */
#include "agriculture/ui/CenyPaliwaRolnicze.h"

#include "agriculture/ui/FunkcjeOkien.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/DateTime.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/WprowadzDate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

enum CenyPaliwaKolumna { kCenyPaliwaData = 0, kCenyPaliwaCena = 1 };

// Both the display of an undated entry in pokazWiersz and the check in btn_dodajClick use this
// text, so its spaces have to match what the date field returns when blank.
const QString kCenyPaliwaPustaData = QStringLiteral("  -  -  ");

} // namespace

// Digits and keys without text go on to QLineEdit, while a separator is inserted by hand as a dot.
// Whatever is left is swallowed, so letters, a minus sign or a space have no effect.
void TPoleCenyPaliwa::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    const int key = event->key();
    if (event->matches(QKeySequence::Copy) || t.isEmpty() || key == Qt::Key_Delete
        || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
        || key == Qt::Key_Tab || key == Qt::Key_Backspace) {
        // keys that type nothing move or delete as usual; the dialog takes Enter and Escape
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = t.size() == 1 ? t.at(0) : QChar();
    if (c >= u'0' && c <= u'9') {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (c == u',' || c == u'.') {
        // the separator the text keeps is the one not replaced by this key
        QString reszta = text();
        // The selection is about to be overwritten, so a dot inside it does not count. With "6.12"
        // and ".12" selected the remainder is "6" and a new dot is accepted; with only "2"
        // selected it is "6.1" and the dot is refused.
        if (hasSelectedText())
            reszta.remove(selectionStart(), selectedText().size());
        if (!reszta.contains(u'.'))
            insert(QStringLiteral("."));
    }
    event->accept(); // any other character is dropped
}

void TPoleCenyPaliwa::focusOutEvent(QFocusEvent *event)
{
    // The replacement comes before the base class, which emits editingFinished, so listeners
    // already read "0".
    if (text().trimmed().isEmpty())
        setText(QStringLiteral("0"));
    QLineEdit::focusOutEvent(event);
}

TOQarn_Roln_BazaCenPaliwa::TOQarn_Roln_BazaCenPaliwa(QWidget *parent, const QString &folderTabel)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rolnicza baza cena paliwa"));
    if (Qarn_cxDM::FolderProgramu.isEmpty()) {
        Qarn_cxDM::FolderProgramu = velmo::programFolder();
        if (!Qarn_cxDM::FolderProgramu.endsWith(u'/'))
            Qarn_cxDM::FolderProgramu += u'/';
    }
    const QString folder
            = Qarn_cxDM::FolderProgramu + QStringLiteral("raporty/Roln_BazaCenPaliwa/");
    m_folderCfg = folder + QStringLiteral("cfg/");
    if (!QDir().mkpath(m_folderCfg))
        Robocze::Komunikat(QStringLiteral("Nie można utworzyć katalogu: ") + m_folderCfg,
                           QStringLiteral("Błąd"));
    m_logika = std::make_unique<TRoln_BazaCenPaliwaLogika>(folderTabel,
                                                           folder + QStringLiteral("log/"));
    // The handler touches the model and the grid, which utworzKontrolki creates further down, so
    // the logic may call it only after that point.
    m_logika->PoOdswiezeniuListy = [this] {
        odswiezSiatke();
        pokazPierwszyLubZeruj();
    };
    utworzKontrolki();
    new Qarn_Funkcje::TDokowanieZBelki(this);
    TOQarn_cxDM::PrzylaczOkno(this, [this] { OdswiezWyglad(); });
}

TOQarn_Roln_BazaCenPaliwa::~TOQarn_Roln_BazaCenPaliwa()
{
    m_odswiezanie = true; // nothing is shown while the controls go
}

// Builds the grid, the entry fields and the buttons, then wires the signals. The model is set
// early because the table gets its selection model along with it, and the last connections need
// that one.
void TOQarn_Roln_BazaCenPaliwa::utworzKontrolki()
{
    resize(560, 420);
    auto *glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(8, 8, 8, 8);
    glowny->setSpacing(8);

    Zakladki = new QTabWidget(this);
    auto *strona = new QWidget(Zakladki);
    Zakladki->addTab(strona, QStringLiteral("Ceny paliwa"));
    glowny->addWidget(Zakladki, 1);
    auto *ukladStrony = new QHBoxLayout(strona);
    ukladStrony->setContentsMargins(6, 6, 6, 6);
    ukladStrony->setSpacing(10);

    using velmo::grid::ColumnSpec;
    using velmo::grid::ValueKind;
    m_model = new velmo::grid::RowTableModel<TRekCenyPaliwa>(
            {{ColumnSpec{kCenyPaliwaData, QStringLiteral("Data zakupu"),
                         Qt::AlignLeft | Qt::AlignVCenter, 150, true, ValueKind::DateTime, 0,
                         velmo::grid::Aggregate::None, true},
              [](const TRekCenyPaliwa &w) { return QVariant(w.DataZakupu); },
              {}},
             {ColumnSpec{kCenyPaliwaCena, QStringLiteral("Cena z litr"),
                         Qt::AlignRight | Qt::AlignVCenter, 110, true, ValueKind::Real, 2,
                         velmo::grid::Aggregate::None, true},
              [](const TRekCenyPaliwa &w) { return QVariant(w.Cena); },
              {}}},
            this);
    ListaCenPaliwa = new velmo::ReportGridView(strona);
    ListaCenPaliwa->setModel(m_model);
    ListaCenPaliwa->setFooterEnabled(false);
    // the farm grids' filter: a value matches at the end of the text, "abc*" anywhere
    ListaCenPaliwa->setFilterPattern(velmo::grid::FilterPattern::EndsWith);
    ListaCenPaliwa->applyLayout();
    ListaCenPaliwa->setFilterRowVisible(true);
    QTableView *t = ListaCenPaliwa->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events arrive only while a button is held, and the highlighted cell
    // would not follow the mouse.
    t->setMouseTracking(true);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->viewport()->installEventFilter(this);
    t->sortByColumn(m_model->columnOf(kCenyPaliwaData), Qt::AscendingOrder);
    // A selected row wins over the cell under the mouse, which wins over the plain style; a style
    // without a background falls back to the palette. The lambda reads m_komorkaPodMysza and
    // m_wyrownanie at paint time, so a change of either needs only a viewport update.
    const auto maluj = [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        const bool zaznaczony = o.state & QStyle::State_Selected;
        const bool podMysza
                = i.row() == m_komorkaPodMysza.y() && i.column() == m_komorkaPodMysza.x();
        const TStylRolniczy s
                = zaznaczony ? Qarn_Funkcje::StylLubDomyslny("cxWybPojazdowSelected", o.font)
                  : podMysza ? Qarn_Funkcje::StylLubDomyslny("cxWartoscHotTrack", o.font)
                             : Qarn_Funkcje::StylLubDomyslny("cxWybPojazdowKolumny", o.font);
        const QColor tlo = s.tlo ? *s.tlo
                                 : (zaznaczony ? o.palette.color(QPalette::Highlight)
                                               : o.palette.color(QPalette::Base));
        p->fillRect(o.rect, tlo);
        p->setPen(QColor(222, 222, 222));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->setFont(s.czcionka);
        p->setPen(s.tekst);
        const bool cena = i.data(velmo::grid::ColumnIdRole).toInt() == kCenyPaliwaCena;
        const Qt::Alignment a = cena ? Qt::AlignRight | Qt::AlignVCenter : m_wyrownanie;
        p->drawText(o.rect.adjusted(4, 0, -4, 0), int(a), o.text);
    };
    ListaCenPaliwa->setCellPainter(kCenyPaliwaData, maluj);
    ListaCenPaliwa->setCellPainter(kCenyPaliwaCena, maluj);
    Qarn_Funkcje::UstawStylFiltra(ListaCenPaliwa, font());
    ukladStrony->addWidget(ListaCenPaliwa, 3);

    // the entry shown and the buttons of the list
    auto *prawa = new QWidget(strona);
    auto *ukladPrawy = new QGridLayout(prawa);
    ukladPrawy->setContentsMargins(0, 0, 0, 0);
    ukladPrawy->setVerticalSpacing(6);
    auto *lData = new QLabel(QStringLiteral("Data zakupu:"), prawa);
    eData = new TWprowadzDate(prawa);
    lData->setBuddy(eData);
    auto *lCena = new QLabel(QStringLiteral("Cena za litr:"), prawa);
    ebCena = new TPoleCenyPaliwa(QStringLiteral("0"), prawa);
    ebCena->setObjectName(QStringLiteral("ebCena"));
    ebCena->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lCena->setBuddy(ebCena);
    btn_Zastosuj = new QPushButton(QStringLiteral("Zastosuj"), prawa);
    btn_dodaj = new QPushButton(QStringLiteral("Dodaj"), prawa);
    cxButton1 = new QPushButton(QStringLiteral("Usuń"), prawa);
    ukladPrawy->addWidget(lData, 0, 0);
    ukladPrawy->addWidget(eData, 0, 1);
    ukladPrawy->addWidget(lCena, 1, 0);
    ukladPrawy->addWidget(ebCena, 1, 1);
    ukladPrawy->addWidget(btn_Zastosuj, 2, 1);
    ukladPrawy->setRowStretch(3, 1);
    ukladPrawy->addWidget(btn_dodaj, 4, 1);
    ukladPrawy->addWidget(cxButton1, 5, 1);
    ukladStrony->addWidget(prawa, 2);

    auto *dol = new QHBoxLayout;
    btn_Eksportuj = new QPushButton(QStringLiteral("Eksportuj\nna serwer"), this);
    btn_Importuj = new QPushButton(QStringLiteral("Importuj\nz serwera"), this);
    btn_OK = new QPushButton(QStringLiteral("OK"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    btn_OK->setDefault(true);
    for (QPushButton *b : {btn_OK, btnAnuluj})
        b->setMinimumWidth(90);
    dol->addWidget(btn_Eksportuj);
    dol->addWidget(btn_Importuj);
    dol->addStretch(1);
    dol->addWidget(btn_OK);
    dol->addWidget(btnAnuluj);
    glowny->addLayout(dol);

    connect(btn_Zastosuj, &QPushButton::clicked, this, [this] { btn_ZastosujClick(); });
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { btnAnulujClick(); });
    connect(btn_dodaj, &QPushButton::clicked, this, [this] { btn_dodajClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(btn_Eksportuj, &QPushButton::clicked, this, [this] { btn_EksportujClick(); });
    connect(btn_Importuj, &QPushButton::clicked, this, [this] { btn_ImportujClick(); });
    // Clicking the row that is already current changes no current row, for example when a multiple
    // selection is reduced to it, so the click is handled on its own. With two or more rows
    // selected the fields stay as they are.
    connect(t, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (m_odswiezanie || !i.isValid())
            return;
        if (liczbaZaznaczonych() == 1)
            pokazWiersz(i.row());
    });
    // Covers the keyboard and selections made from code. An empty selection is let through too;
    // while the flag is up the caller fills the fields itself.
    connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (!m_odswiezanie && i.isValid() && liczbaZaznaczonych() <= 1)
                    pokazWiersz(i.row());
            });
    // Filtering moves rows under a resting mouse, so the remembered cell is dropped; (-1, -1)
    // matches no cell until the next move.
    connect(ListaCenPaliwa, &velmo::ReportGridView::filterChanged, this, [this] {
        m_komorkaPodMysza = {-1, -1};
        ListaCenPaliwa->table()->viewport()->update();
    });
}

void TOQarn_Roln_BazaCenPaliwa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow reloads the table and overwrites the fields, so it must not run on spontaneous
    // events, which the window system sends for instance when a minimised window is restored.
    if (!event->spontaneous())
        FormShow();
}

// Brings the window to its starting state. The filters are cleared first, so the entry shown at
// the end is the first of the whole list and not of a filtered one.
void TOQarn_Roln_BazaCenPaliwa::FormShow()
{
    m_wynik = 0;
    for (int id : {int(kCenyPaliwaData), int(kCenyPaliwaCena)})
        ListaCenPaliwa->setColumnFilterText(id, QString());
    if (m_polozenie.Puste())
        Qarn_Funkcje::PolozNaSrodkuEkranu(this);
    else
        Qarn_Funkcje::UstawPolozenie(this, m_polozenie);
    OdswiezWyglad();
    m_logika->Wczytaj();
    odswiezSiatke();
    pokazPierwszyLubZeruj();
}

void TOQarn_Roln_BazaCenPaliwa::OdswiezWyglad()
{
    if (OQarn_cxDM) {
        OQarn_cxDM->OdswiezWyglad(Zakladki);
        m_wyrownanie
                = OQarn_cxDM->ElementTekstowy(QStringLiteral("PolozenieKomorekWspolne")).wyrownanie;
    }
    ListaCenPaliwa->header()->viewport()->update();
    ListaCenPaliwa->table()->viewport()->update();
}

// Replacing the rows can move the current row and fire its signal, which would overwrite the
// fields. The guard sets the flag to false and not to its earlier value, so a caller that needs it
// raised must raise it after this call, as btn_dodajClick does.
void TOQarn_Roln_BazaCenPaliwa::odswiezSiatke()
{
    m_odswiezanie = true;
    const auto koniec = qScopeGuard([this] { m_odswiezanie = false; });
    m_model->setRows(m_logika->Lista());
    m_komorkaPodMysza = {-1, -1};
}

// The count is that of the view, so a filter hiding everything is treated like an empty table.
// Selecting is done with the handlers silenced and pokazWiersz is called directly, which fills the
// fields even when row 0 was already current.
void TOQarn_Roln_BazaCenPaliwa::pokazPierwszyLubZeruj()
{
    if (LiczbaWierszy() == 0) {
        zerujPola();
        return;
    }
    {
        m_odswiezanie = true;
        const auto koniec = qScopeGuard([this] { m_odswiezanie = false; });
        ListaCenPaliwa->table()->selectionModel()->setCurrentIndex(
                ListaCenPaliwa->proxy()->index(0, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_brakWpisu = false;
    pokazWiersz(0);
}

// The emptied m_biezacy has no name, on which zmieniony answers false, so what is typed after the
// reset is stored by "Dodaj" alone.
void TOQarn_Roln_BazaCenPaliwa::zerujPola()
{
    ebCena->setText(QStringLiteral("0"));
    eData->UstawDate(velmo::today());
    m_biezacy = TBiezacy{};
    m_brakWpisu = true;
}

// Loads a view row into the fields and notes its stored values as the baseline for zmieniony. A
// position without a model row changes nothing. Text typed for the previous entry is replaced
// unsaved, so a caller that needs it must store or copy it beforehand.
void TOQarn_Roln_BazaCenPaliwa::pokazWiersz(int wiersz)
{
    const int z = wierszZrodla(wiersz);
    if (z < 0)
        return;
    const TRekCenyPaliwa &w = m_model->row(z);
    if (w.DataZakupu <= 0) {
        eData->UstawDateTekst(kCenyPaliwaPustaData);
        ebCena->setText(QStringLiteral("0"));
    } else {
        eData->UstawDate(w.DataZakupu);
        ebCena->setText(TRoln_BazaCenPaliwaLogika::TekstCeny(w.Cena));
    }
    m_biezacy = {w.Nazwa, w.DataZakupu, w.Cena, wiersz};
    m_brakWpisu = false;
}

// The price is compared as a parsed number and not as text. Several selected rows count as
// unchanged, because the fields stand for a single entry.
bool TOQarn_Roln_BazaCenPaliwa::zmieniony() const
{
    if (m_biezacy.nazwa.isEmpty() || liczbaZaznaczonych() > 1)
        return false;
    return TRoln_BazaCenPaliwaLogika::CenaZTekstu(ebCena->text()) != m_biezacy.cena
           || eData->PobierzDate() != m_biezacy.data;
}

// The baseline and the grid copy follow only after the logic has accepted the values. If it
// refuses, nothing changes here and zmieniony goes on reporting the edit.
void TOQarn_Roln_BazaCenPaliwa::zapiszBiezacy()
{
    const TDateTime data = eData->PobierzDate();
    if (!m_logika->ZapiszWpis(m_biezacy.nazwa, data, ebCena->text()))
        return;
    m_biezacy.data = data;
    m_biezacy.cena = TRoln_BazaCenPaliwaLogika::CenaZTekstu(ebCena->text());
    for (int i = 0; i < m_model->rowCount(); ++i) {
        TRekCenyPaliwa w = m_model->row(i);
        // The name is the key, compared without regard to case. Replacing a row may re-sort the
        // view and move the current row, so the handlers are held off around setRow.
        if (w.Nazwa.compare(m_biezacy.nazwa, Qt::CaseInsensitive) == 0) {
            w.DataZakupu = m_biezacy.data;
            w.Cena = m_biezacy.cena;
            m_odswiezanie = true;
            m_model->setRow(i, w);
            m_odswiezanie = false;
        }
    }
}

// Stores a pending edit, then shows the first selected entry afresh. With several rows selected
// nothing is stored and the method ends early.
void TOQarn_Roln_BazaCenPaliwa::btn_ZastosujClick()
{
    if (!m_brakWpisu && zmieniony())
        zapiszBiezacy();
    if (liczbaZaznaczonych() >= 2)
        return;
    if (LiczbaWierszy() == 0) {
        zerujPola();
        return;
    }
    const std::vector<int> wiersze = zaznaczoneWiersze();
    if (wiersze.empty())
        return;
    // the first selected row again, as the table holds it now
    const int z = wierszZrodla(wiersze.front());
    // The name is looked up in the logic's own table because the grid holds only a copy. A row
    // without a source and a name the table lacks both give -1, and the fields go back to zero and
    // today.
    const int i = z < 0 ? -1 : m_logika->Tabela().IndeksNazwy(m_model->row(z).Nazwa);
    if (i < 0) {
        ebCena->setText(QStringLiteral("0"));
        eData->UstawDate(velmo::today());
        return;
    }
    pokazWiersz(wiersze.front());
}

void TOQarn_Roln_BazaCenPaliwa::btn_OKClick()
{
    if (zmieniony())
        zapiszBiezacy();
    m_wynik = 1;
    accept();
}

void TOQarn_Roln_BazaCenPaliwa::btnAnulujClick()
{
    m_wynik = 0;
    reject();
}

void TOQarn_Roln_BazaCenPaliwa::btn_dodajClick()
{
    if (eData->Tekst() == kCenyPaliwaPustaData || eData->PobierzDate() < 0) {
        Robocze::Komunikat(QStringLiteral("Niepoprawna data"), QStringLiteral("Błąd"));
        return;
    }
    // The floor drops the time of day, so 46115.75 becomes 46115. The new entry is found again by
    // its XID, because its place depends on the sort order.
    const std::int32_t xid = m_logika->Dodaj(std::floor(eData->PobierzDate()), ebCena->text());
    odswiezSiatke();
    m_brakWpisu = false;
    // -1 means the view does not show the new row, as when the filter hides it. The entry exists,
    // but m_biezacy is not moved to it.
    const int w = wierszWidokuXID(xid);
    if (w < 0)
        return;
    {
        m_odswiezanie = true;
        const auto koniec = qScopeGuard([this] { m_odswiezanie = false; });
        ListaCenPaliwa->table()->selectionModel()->clearSelection();
        ListaCenPaliwa->table()->selectionModel()->setCurrentIndex(
                ListaCenPaliwa->proxy()->index(w, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // the fields keep what was typed: storing it sorts and saves the table
    const QString cena = ebCena->text();
    const TDateTime data = eData->PobierzDate();
    // This call overwrites both fields and points m_biezacy at the new entry. Only then may the
    // typed values go back, so that zapiszBiezacy saves them under the new name and not under the
    // previous one.
    pokazWiersz(w);
    ebCena->setText(cena);
    eData->UstawDate(data);
    zapiszBiezacy();
}

void TOQarn_Roln_BazaCenPaliwa::cxButton1Click()
{
    const std::vector<int> wiersze = zaznaczoneWiersze();
    if (wiersze.empty() || !Robocze::Potwierdz())
        return;
    // The XIDs are collected before anything is deleted, since view positions lose their meaning
    // once the list is refilled.
    std::vector<std::int32_t> ids;
    for (int w : wiersze)
        if (const int z = wierszZrodla(w); z >= 0)
            ids.push_back(m_model->row(z).XID);
    m_logika->Usun(ids);
    odswiezSiatke();
    pokazPierwszyLubZeruj();
}

// The flag is needed besides the disabled state: done() and closeEvent() test it, so the window is
// not closed while praca is still running.
void TOQarn_Roln_BazaCenPaliwa::zZablokowanym(const std::function<void()> &praca)
{
    // the request waits in a local event loop: the window keeps painting, and being disabled it
    // takes no second click meanwhile
    m_zajety = true;
    setEnabled(false);
    Robocze::KursorCzekaj();
    praca();
    Robocze::KursorDomyslny();
    setEnabled(true);
    m_zajety = false;
}

void TOQarn_Roln_BazaCenPaliwa::btn_EksportujClick()
{
    if (m_zajety)
        return;
    zZablokowanym([this] {
        m_logika->Eksportuj();
        // the server's ids replace the local ones in the rows
        const QString nazwa = m_biezacy.nazwa;
        odswiezSiatke();
        for (int w = 0; w < LiczbaWierszy(); ++w)
            if (WierszWidoku(w).Nazwa == nazwa)
                m_biezacy.wiersz = w;
    });
}

void TOQarn_Roln_BazaCenPaliwa::btn_ImportujClick()
{
    if (m_zajety)
        return;
    // Nothing is refreshed here, unlike after the export; new rows reach the grid when the logic
    // calls PoOdswiezeniuListy.
    zZablokowanym([this] { m_logika->Importuj(); });
}

// accept(), reject() and Escape all end here, so one test refuses them during an exchange and one
// call notes the position that FormShow restores.
void TOQarn_Roln_BazaCenPaliwa::done(int result)
{
    if (m_zajety)
        return;
    Qarn_Funkcje::ZapamietajPolozenie(this, m_polozenie);
    QDialog::done(result);
}

void TOQarn_Roln_BazaCenPaliwa::closeEvent(QCloseEvent *event)
{
    if (m_zajety) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

int TOQarn_Roln_BazaCenPaliwa::liczbaZaznaczonych() const
{
    return int(ListaCenPaliwa->table()->selectionModel()->selectedRows().size());
}

// selectedRows() promises no order, so the rows are sorted; btn_ZastosujClick relies on the front
// one being the topmost.
std::vector<int> TOQarn_Roln_BazaCenPaliwa::zaznaczoneWiersze() const
{
    std::vector<int> w;
    for (const QModelIndex &i : ListaCenPaliwa->table()->selectionModel()->selectedRows())
        w.push_back(i.row());
    std::sort(w.begin(), w.end());
    return w;
}

int TOQarn_Roln_BazaCenPaliwa::wierszZrodla(int wiersz) const
{
    const QModelIndex z
            = ListaCenPaliwa->proxy()->mapToSource(ListaCenPaliwa->proxy()->index(wiersz, 0));
    return z.isValid() ? z.row() : -1;
}

int TOQarn_Roln_BazaCenPaliwa::wierszWidokuXID(std::int32_t xid) const
{
    for (int w = 0; w < LiczbaWierszy(); ++w)
        if (WierszWidoku(w).XID == xid)
            return w;
    return -1;
}

int TOQarn_Roln_BazaCenPaliwa::LiczbaWierszy() const
{
    return ListaCenPaliwa->proxy()->rowCount();
}

// The caller keeps wiersz between 0 and LiczbaWierszy() - 1. The reference points into the model,
// so it must not be held across a refill of the grid.
const TRekCenyPaliwa &TOQarn_Roln_BazaCenPaliwa::WierszWidoku(int wiersz) const
{
    return m_model->row(wierszZrodla(wiersz));
}

// The first row becomes current, which fires currentRowChanged and fills the fields; the others
// join the selection without moving the current row. An empty list leaves the selection alone.
void TOQarn_Roln_BazaCenPaliwa::ZaznaczWiersze(const std::vector<int> &wiersze)
{
    QItemSelectionModel *sel = ListaCenPaliwa->table()->selectionModel();
    bool pierwszy = true;
    for (int w : wiersze) {
        const QModelIndex i = ListaCenPaliwa->proxy()->index(w, 0);
        if (pierwszy)
            sel->setCurrentIndex(i,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        pierwszy = false;
    }
}

bool TOQarn_Roln_BazaCenPaliwa::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = ListaCenPaliwa ? ListaCenPaliwa->table() : nullptr;
    if (t && watched == t->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            // columnAt and rowAt return -1 beyond the cells, so the empty area below the rows
            // clears the highlight by itself.
            const QPoint k(t->columnAt(p.x()), t->rowAt(p.y()));
            if (k != m_komorkaPodMysza) {
                m_komorkaPodMysza = k;
                t->viewport()->update();
            }
            break;
        }
        case QEvent::Leave:
            m_komorkaPodMysza = {-1, -1};
            t->viewport()->update();
            break;
        case QEvent::Wheel: {
            // one row per notch
            Qarn_Funkcje::PrzewinKolkiem(t, static_cast<QWheelEvent *>(event));
            // Returning true keeps the table from scrolling a second time for the same event.
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
