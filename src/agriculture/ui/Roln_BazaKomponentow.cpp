/*
 * Runs the window that lists the implements of a chosen vehicle and edits the working width of one
 * of them. The logic object holds the data; the window copies its list into the grid model and
 * shows the width of the selected row in an edit box. Zatwierdz is the centre: selection changes,
 * the apply and OK buttons and the vehicle choice call it, and it first saves a typed width for
 * the implement shown so far, then shows the current one. m_wTrakcie blocks it during refills,
 * m_swiezo marks text set by the program, and m_zajety blocks closing and new requests during an
 * exchange with the server.
 */
#include "agriculture/ui/Roln_BazaKomponentow.h"

#include "agriculture/ui/FunkcjeOkien.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

using RolnBazaWpis = TRoln_BazaKomponentowLogika::TRekKomponenty;

// These are column identifiers rather than positions; code that needs a position in the view asks
// the model's columnOf.
enum RolnBazaKolumna { kRolnBazaNr = 0, kRolnBazaPrzyrzad = 1 };

} // namespace

// Sorts the keys before QLineEdit sees them, so that typing puts only digits into the box: "7" is
// passed on, while "," or "-" is dropped.
void TPoleSzerokosciRoboczej::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    const bool kopiuj = event->matches(QKeySequence::Copy);
    const bool wklej = event->matches(QKeySequence::Paste);
    // (Delete carries a control character as its text on some platforms)
    if (kopiuj || wklej || t.isEmpty() || event->key() == Qt::Key_Delete) {
        // keys that type nothing (arrows, Home, End, Delete) move or delete as usual
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The text cannot be empty here, since keys without text have returned above, so at(0) is in
    // range.
    const QChar c = t.at(0);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab) {
        QLineEdit::keyPressEvent(event); // the dialog's buttons and focus chain take these
        return;
    }
    if (event->key() == Qt::Key_Backspace || (t.size() == 1 && c >= u'0' && c <= u'9')) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Accepting the event keeps the dropped character from travelling on to the parent widgets.
    event->accept(); // any other character is dropped
}

TOQarn_Roln_BazaKomponentow::TOQarn_Roln_BazaKomponentow(QWidget *parent,
                                                         const QString &folderTabel)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Baza rolniczych komponentów"));
    // The path is worked out here only when the style module has not already set it.
    if (Qarn_cxDM::FolderProgramu.isEmpty()) {
        Qarn_cxDM::FolderProgramu = velmo::programFolder();
        if (!Qarn_cxDM::FolderProgramu.endsWith(u'/'))
            Qarn_cxDM::FolderProgramu += u'/';
    }
    const QString folder
            = Qarn_cxDM::FolderProgramu + QStringLiteral("raporty/Roln_BazaKomponentow/");
    m_folderCfg = folder + QStringLiteral("cfg/");
    if (!QDir().mkpath(m_folderCfg))
        Robocze::Komunikat(QStringLiteral("Nie można utworzyć katalogu: ") + m_folderCfg,
                           QStringLiteral("Błąd"));
    m_logika = std::make_unique<TRoln_BazaKomponentowLogika>(folderTabel,
                                                             folder + QStringLiteral("log/"));
    // This is only stored now. It uses the grid and the model, which utworzKontrolki creates
    // below, so nothing may trigger it before then.
    m_logika->PoOdswiezeniuListy = [this] {
        odswiezListe();
        pokazPierwszy();
    };
    utworzKontrolki();
    new Qarn_Funkcje::TDokowanieZBelki(this);
    TOQarn_cxDM::PrzylaczOkno(this, [this] { OdswiezWyglad(); });
}

TOQarn_Roln_BazaKomponentow::~TOQarn_Roln_BazaKomponentow()
{
    // nothing is saved or shown while the controls go
    m_wTrakcie = true;
}

void TOQarn_Roln_BazaKomponentow::UstawWejsciaWirtualne(const TOBXML_WejsciaWirtualne *wejscia)
{
    m_logika->UstawWejsciaWirtualne(wejscia);
}

void TOQarn_Roln_BazaKomponentow::utworzKontrolki()
{
    resize(620, 440);
    auto *glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(8, 8, 8, 8);
    glowny->setSpacing(8);

    Zakladki = new QTabWidget(this);
    auto *strona = new QWidget(Zakladki);
    Zakladki->addTab(strona, QStringLiteral("Osprzęt"));
    glowny->addWidget(Zakladki, 1);

    auto *ukladStrony = new QVBoxLayout(strona);
    ukladStrony->setContentsMargins(6, 6, 6, 6);
    auto *podzial = new QSplitter(Qt::Horizontal, strona);
    podzial->setChildrenCollapsible(false);
    ukladStrony->addWidget(podzial);

    // the vehicle and its implements
    auto *lewa = new QWidget(podzial);
    auto *ukladLewy = new QVBoxLayout(lewa);
    ukladLewy->setContentsMargins(0, 0, 0, 0);
    auto *grupaPojazdu = new QGroupBox(QStringLiteral("Wybierz pojazd"), lewa);
    auto *ukladPojazdu = new QHBoxLayout(grupaPojazdu);
    ePojazd = new QLineEdit(grupaPojazdu);
    ePojazd->setReadOnly(true);
    bWybierzPojazd = new QToolButton(grupaPojazdu);
    bWybierzPojazd->setText(QStringLiteral("…"));
    bWybierzPojazd->setToolTip(QStringLiteral("Wybierz pojazd"));
    ukladPojazdu->addWidget(ePojazd, 1);
    ukladPojazdu->addWidget(bWybierzPojazd);
    ukladLewy->addWidget(grupaPojazdu);

    // The model's rows are copies of the logic's entries. The number column gives an empty value
    // for each row, because the number depends on the place in the view and is drawn by the cell
    // painter below.
    m_model = new velmo::grid::RowTableModel<RolnBazaWpis>(
            {{velmo::grid::ColumnSpec{
                      kRolnBazaNr, QStringLiteral("Nr"), Qt::AlignRight | Qt::AlignVCenter, 40,
                      true, velmo::grid::ValueKind::Integer, 0, velmo::grid::Aggregate::None, true},
              // sorting by it keeps the table's order
              [](const RolnBazaWpis &) { return QVariant(); },
              {}},
             {velmo::grid::ColumnSpec{kRolnBazaPrzyrzad, QStringLiteral("Przyrząd"),
                                      Qt::AlignLeft | Qt::AlignVCenter, 240, true,
                                      velmo::grid::ValueKind::Text, 0, velmo::grid::Aggregate::None,
                                      true},
              [](const RolnBazaWpis &w) { return QVariant(w.Nazwa); },
              {}}},
            this);
    cxGrid = new velmo::ReportGridView(lewa);
    cxGrid->setModel(m_model);
    cxGrid->setFooterEnabled(false);
    // the farm grids' filter: a value matches at the end of the text, "abc*" anywhere
    cxGrid->setFilterPattern(velmo::grid::FilterPattern::EndsWith);
    cxGrid->applyLayout();
    // the "Nr" column counts the rows as the view shows them, not a value of the row
    cxGrid->proxy()->setFilterableColumns([](int column) { return column == kRolnBazaPrzyrzad; });
    cxGrid->setFilterRowVisible(true);
    QTableView *t = cxGrid->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events arrive only while a button is held, and the highlighted row
    // would not follow the pointer in eventFilter.
    t->setMouseTracking(true);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->viewport()->installEventFilter(this);
    // sortByColumn needs a position, so the identifier is translated first. The list starts in
    // ascending order of name.
    t->sortByColumn(m_model->columnOf(kRolnBazaPrzyrzad), Qt::AscendingOrder);
    // Draws a whole cell for both columns. Selection wins over the pointer highlight, and that
    // wins over the plain style. Styles are looked up by name at each painting, so a repaint is
    // enough after the style module has changed.
    const auto maluj = [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        const bool zaznaczony = o.state & QStyle::State_Selected;
        const bool podMysza = i.row() == m_wierszPodMysza;
        const TStylRolniczy s
                = zaznaczony ? Qarn_Funkcje::StylLubDomyslny("cxWybPojazdowSelected", o.font)
                  : podMysza ? Qarn_Funkcje::StylLubDomyslny("cxWartoscHotTrack", o.font)
                             : Qarn_Funkcje::StylLubDomyslny("cxWybPojazdowKolumny", o.font);
        // A style may have no background, as cxWybPojazdowKolumny is registered without one; the
        // palette then supplies the highlight colour for a selected row and the base colour for
        // the others.
        const QColor tlo = s.tlo ? *s.tlo
                                 : (zaznaczony ? o.palette.color(QPalette::Highlight)
                                               : o.palette.color(QPalette::Base));
        p->fillRect(o.rect, tlo);
        p->setPen(QColor(222, 222, 222));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        const bool nr = i.data(velmo::grid::ColumnIdRole).toInt() == kRolnBazaNr;
        // View rows count from 0, so the top row is drawn as 1 whatever the sorting or filter puts
        // there.
        const QString tekst = nr ? QString::number(i.row() + 1) : o.text;
        p->setFont(s.czcionka);
        p->setPen(s.tekst);
        p->drawText(o.rect.adjusted(4, 0, -4, 0),
                    int(nr ? m_wyrownanieNr : Qt::AlignLeft | Qt::AlignVCenter), tekst);
    };
    cxGrid->setCellPainter(kRolnBazaNr, maluj);
    cxGrid->setCellPainter(kRolnBazaPrzyrzad, maluj);
    Qarn_Funkcje::UstawStylFiltra(cxGrid, font());
    ukladLewy->addWidget(cxGrid, 1);

    // the width of the focused implement
    auto *prawa = new QWidget(podzial);
    auto *ukladPrawy = new QVBoxLayout(prawa);
    ukladPrawy->setContentsMargins(8, 0, 0, 0);
    auto *etykieta = new QLabel(QStringLiteral("Szerokość robocza (cm):"), prawa);
    cbSzerokoscRobocza = new TPoleSzerokosciRoboczej(prawa);
    cbSzerokoscRobocza->setObjectName(QStringLiteral("cbSzerokoscRobocza"));
    cbSzerokoscRobocza->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etykieta->setBuddy(cbSzerokoscRobocza);
    bZastosuj = new QPushButton(QStringLiteral("Zastosuj"), prawa);
    bDodaj = new QPushButton(QStringLiteral("Dodaj"), prawa);
    bDodaj->setEnabled(false); // implements come from the rebuild only
    ukladPrawy->addWidget(etykieta);
    ukladPrawy->addWidget(cbSzerokoscRobocza);
    ukladPrawy->addWidget(bZastosuj);
    ukladPrawy->addStretch(1);
    ukladPrawy->addWidget(bDodaj);
    podzial->addWidget(lewa);
    podzial->addWidget(prawa);
    podzial->setStretchFactor(0, 3);
    podzial->setStretchFactor(1, 1);

    // the exchange with the server and the closing buttons
    auto *dol = new QHBoxLayout;
    bEksportuj = new QPushButton(QStringLiteral("Eksportuj\nna serwer"), this);
    bImportuj = new QToolButton(this);
    bImportuj->setText(QStringLiteral("Importuj\nz serwera"));
    bImportuj->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bImportuj->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(bImportuj);
    menu->addAction(QStringLiteral("Dodaj"))->setEnabled(false);
    menu->addAction(QStringLiteral("Usuń"))->setEnabled(false);
    bImportuj->setMenu(menu);
    // The import button takes at least the height of the two-line export button, so that the pair
    // lines up.
    bImportuj->setMinimumHeight(bEksportuj->sizeHint().height());
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    for (QPushButton *b : {bOK, bAnuluj})
        b->setMinimumWidth(90);
    dol->addWidget(bEksportuj);
    dol->addWidget(bImportuj);
    dol->addStretch(1);
    dol->addWidget(bOK);
    dol->addWidget(bAnuluj);
    glowny->addLayout(dol);

    connect(bWybierzPojazd, &QToolButton::clicked, this, [this] { bWybierzPojazdClick(); });
    connect(bZastosuj, &QPushButton::clicked, this, [this] { bZastosujClick(); });
    connect(bEksportuj, &QPushButton::clicked, this, [this] { bEksportujClick(); });
    connect(bImportuj, &QToolButton::clicked, this, [this] { bImportujClick(); });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bAnuluj, &QPushButton::clicked, this, [this] { bAnulujClick(); });
    // QLineEdit sends textEdited for the user's changes but not for setText, so text placed by
    // ustawPole keeps its m_swiezo mark and is not taken for input to save.
    connect(cbSzerokoscRobocza, &QLineEdit::textEdited, this, [this] { m_swiezo = false; });
    // Fetched after the grid has its model, because a Qt view gets a new selection model together
    // with a model and connections to the old one would stay silent.
    QItemSelectionModel *sel = t->selectionModel();
    // While several rows are selected, moving the current row alone changes nothing in the box;
    // selectionChanged below handles the selection itself.
    connect(sel, &QItemSelectionModel::currentRowChanged, this, [this] {
        if (liczbaZaznaczonych() <= 1)
            Zatwierdz();
    });
    connect(sel, &QItemSelectionModel::selectionChanged, this, [this] { Zatwierdz(); });
    // Clicking the row that is already selected changes no selection, so the box is set here to
    // the width held in the model, and text typed but not yet applied is replaced.
    connect(t, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (m_wTrakcie || liczbaZaznaczonych() != 1)
            return;
        const QModelIndex z = cxGrid->proxy()->mapToSource(i);
        if (z.isValid())
            ustawPole(m_model->row(z.row()).Szerokosc);
    });
    // Filtering moves other rows under the remembered row number, so the highlight is dropped
    // until the pointer moves again, and the repaint renews the row numbers.
    connect(cxGrid, &velmo::ReportGridView::filterChanged, this, [this] {
        m_wierszPodMysza = -1;
        cxGrid->table()->viewport()->update();
    });
}

void TOQarn_Roln_BazaKomponentow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example after minimising. Running
    // FormShow for them would clear the filters and the vehicle field in the middle of the work.
    if (!event->spontaneous())
        FormShow();
}

void TOQarn_Roln_BazaKomponentow::FormShow()
{
    // The window object can be shown again, and a filter left from the last showing would hide
    // rows of the new list.
    for (int id : {int(kRolnBazaNr), int(kRolnBazaPrzyrzad)})
        cxGrid->setColumnFilterText(id, QString());
    // Until done() has stored a position there is none to restore, and the window is centred
    // instead.
    if (s_polozenie.Puste())
        Qarn_Funkcje::PolozNaSrodkuEkranu(this);
    else
        Qarn_Funkcje::UstawPolozenie(this, s_polozenie);
    OdswiezWyglad();
    // The vehicle picker is a callback supplied from outside; it has to be set before the window
    // is shown, or the button stays disabled.
    bWybierzPojazd->setEnabled(bool(wybierzPojazd));
    ePojazd->clear();
    // The logic goes first, because odswiezListe copies whatever list it holds at that moment.
    m_logika->Pokaz();
    odswiezListe();
    pokazPierwszy();
}

void TOQarn_Roln_BazaKomponentow::OdswiezWyglad()
{
    ++m_odswiezeniaWygladu;
    // Without the style module the number column keeps the alignment it had; the repaints below
    // are done either way.
    if (OQarn_cxDM) {
        OQarn_cxDM->OdswiezWyglad(Zakladki);
        m_wyrownanieNr
                = OQarn_cxDM->ElementTekstowy(QStringLiteral("PolozenieKomorekWspolne")).wyrownanie;
    }
    cxGrid->header()->viewport()->update();
    cxGrid->table()->viewport()->update();
}

void TOQarn_Roln_BazaKomponentow::odswiezListe()
{
    // Replacing the rows can change the selection. With the flag set, Zatwierdz returns at once,
    // so text typed for an old row is not saved among the new ones. The guard clears the flag on
    // leaving, which pokazPierwszy needs for its own call of Zatwierdz.
    m_wTrakcie = true;
    const auto koniec = qScopeGuard([this] { m_wTrakcie = false; });
    m_model->setRows(m_logika->Lista());
    cxGrid->fitColumns(kRolnBazaPrzyrzad);
    // what the box showed belongs to the rows just replaced
    m_nazwaPokazana.clear();
    m_swiezo = true;
    m_wierszPodMysza = -1;
}

void TOQarn_Roln_BazaKomponentow::pokazPierwszy()
{
    QTableView *t = cxGrid->table();
    // The count is taken from the proxy, so a filter that hides all rows is treated like an empty
    // list.
    if (cxGrid->proxy()->rowCount() == 0) {
        Zatwierdz(); // resets the box
        return;
    }
    const QModelIndex i = cxGrid->proxy()->index(0, 0);
    t->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect
                                                    | QItemSelectionModel::Rows);
    // the same row may have been current before the refill: no change is signalled then
    Zatwierdz();
}

void TOQarn_Roln_BazaKomponentow::ustawPole(const QString &tekst)
{
    cbSzerokoscRobocza->setText(tekst);
    // Marks the text as the program's own, which stops Zatwierdz from saving it back as if it had
    // been typed.
    m_swiezo = true;
}

int TOQarn_Roln_BazaKomponentow::liczbaZaznaczonych() const
{
    return int(cxGrid->table()->selectionModel()->selectedRows().size());
}

// Gives a row of the model, not of the view: with sorting, the top view row may be model row 3. A
// selected row is preferred to the current index, and -1 means that there is neither.
int TOQarn_Roln_BazaKomponentow::biezacyWierszListy() const
{
    const QItemSelectionModel *sel = cxGrid->table()->selectionModel();
    QModelIndex i;
    const QModelIndexList wiersze = sel->selectedRows();
    if (!wiersze.isEmpty())
        i = wiersze.first();
    else
        i = sel->currentIndex();
    if (!i.isValid())
        return -1;
    const QModelIndex z = cxGrid->proxy()->mapToSource(i);
    return z.isValid() ? z.row() : -1;
}

// Takes a row as the view shows it, after sorting and filtering; a row that maps to nothing gives
// an empty name.
QString TOQarn_Roln_BazaKomponentow::NazwaWWierszu(int wiersz) const
{
    const QModelIndex i = cxGrid->proxy()->index(wiersz, 0);
    const QModelIndex z = cxGrid->proxy()->mapToSource(i);
    return z.isValid() ? m_model->row(z.row()).Nazwa : QString();
}

// Takes view rows. For {2, 5}, row 2 replaces the old selection and becomes current, then row 5 is
// added to it. Each step signals a change, so Zatwierdz shows row 2 first and forgets its name
// once two rows are selected. An empty list leaves the selection as it was.
void TOQarn_Roln_BazaKomponentow::ZaznaczWiersze(const std::vector<int> &wiersze)
{
    QItemSelectionModel *sel = cxGrid->table()->selectionModel();
    bool pierwszy = true;
    for (int w : wiersze) {
        const QModelIndex i = cxGrid->proxy()->index(w, 0);
        if (pierwszy)
            sel->setCurrentIndex(i,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        pierwszy = false;
    }
}

// Saves under m_nazwaPokazana, the implement whose width the box shows, and not under the selected
// row, which may already be the next one. Nothing is saved without a vehicle, without a shown name
// or with several rows selected.
void TOQarn_Roln_BazaKomponentow::ZapiszSzerokosc()
{
    if (!m_logika->PojazdWybrany() || m_nazwaPokazana.isEmpty() || liczbaZaznaczonych() > 1)
        return;
    QString nowy;
    if (!m_logika->ZapiszSzerokosc(m_nazwaPokazana, cbSzerokoscRobocza->text(), nowy))
        return;
    // The text the logic hands back becomes the value that Zatwierdz compares later typing with.
    m_szerokoscTekst = nowy;
    const auto &lista = m_logika->Lista();
    // Changed rows are replaced one by one, matched by Wiersz because the model and the logic's
    // list need not agree on positions. A full refill through odswiezListe would also clear
    // m_nazwaPokazana.
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const RolnBazaWpis &w = m_model->row(i);
        const auto z = std::find_if(lista.begin(), lista.end(),
                                    [&](const RolnBazaWpis &e) { return e.Wiersz == w.Wiersz; });
        if (z != lista.end() && z->Szerokosc != w.Szerokosc)
            m_model->setRow(i, *z);
    }
}

// Saves the old, then shows the new. If the box showed 300 for one implement, the user typed 350
// and then selected another row, 350 is saved for the first implement before the box takes the
// width of the second. The order must stay, since showing overwrites the typed text.
void TOQarn_Roln_BazaKomponentow::Zatwierdz()
{
    // Saving and showing can raise selection signals that lead back here; the flag turns such
    // nested calls away.
    if (m_wTrakcie)
        return;
    m_wTrakcie = true;
    const auto koniec = qScopeGuard([this] { m_wTrakcie = false; });
    const int zaznaczone = liczbaZaznaczonych();
    // A save needs text typed by the user, a difference from the last known width, a known
    // implement and no multiple selection; otherwise merely moving through the list would write to
    // the data.
    if (!m_swiezo && cbSzerokoscRobocza->text() != m_szerokoscTekst && !m_nazwaPokazana.isEmpty()
        && zaznaczone <= 1)
        ZapiszSzerokosc();
    if (zaznaczone >= 2) {
        // a width typed over several rows belongs to none of them: a later single row shows its
        // own width and nothing typed meanwhile is saved into the row shown before
        m_nazwaPokazana.clear();
        return;
    }
    if (cxGrid->proxy()->rowCount() == 0) {
        ustawPole(QStringLiteral("0"));
        m_nazwaPokazana.clear();
        m_szerokoscTekst = QStringLiteral("0");
        return;
    }
    if (!m_logika->PojazdWybrany()) {
        ustawPole(QStringLiteral("0"));
        return;
    }
    const int w = biezacyWierszListy();
    if (w < 0) {
        ustawPole(QStringLiteral("0"));
        return;
    }
    const QString nazwa = m_model->row(w).Nazwa;
    if (nazwa.isEmpty())
        return;
    // The width is read from the logic again, so after a save the box shows the stored form. Name
    // and text are remembered together, as the next save relies on both belonging to the same
    // implement.
    if (const auto szerokosc = m_logika->SzerokoscPrzyrzadu(nazwa)) {
        ustawPole(*szerokosc);
        m_nazwaPokazana = nazwa;
        m_szerokoscTekst = *szerokosc;
    } else {
        ustawPole(QStringLiteral("0"));
    }
}

void TOQarn_Roln_BazaKomponentow::bWybierzPojazdClick()
{
    if (!wybierzPojazd || m_zajety)
        return;
    // a width typed for this vehicle is kept for it: after the choice the shown name would
    // stand for the same-named implement of the other vehicle
    Zatwierdz();
    // The picker receives the current vehicle's id, and an answer of 0 or less leaves the vehicle
    // and the list as they are.
    const int id = wybierzPojazd(m_logika->IdPojazdu());
    if (id <= 0)
        return;
    // The vehicle is switched first, because the name and the list below are both read from the
    // logic's current choice.
    m_logika->WybierzPojazd(id);
    ePojazd->setText(m_logika->NazwaWybranegoPojazdu());
    odswiezListe();
    pokazPierwszy();
}

// Applying is the same step as changing the row: unchanged text writes nothing, and the row stays
// selected.
void TOQarn_Roln_BazaKomponentow::bZastosujClick()
{
    Zatwierdz();
}

// Calls must not be nested: an inner one would enable the window and clear m_zajety while the
// outer work still runs. That is why the callers test the flag first.
void TOQarn_Roln_BazaKomponentow::zZablokowanym(const std::function<void()> &praca)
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

void TOQarn_Roln_BazaKomponentow::bEksportujClick()
{
    if (m_zajety)
        return;
    zZablokowanym([this] { m_logika->Eksportuj(); });
}

void TOQarn_Roln_BazaKomponentow::bImportujClick()
{
    if (m_zajety)
        return;
    zZablokowanym([this] { m_logika->Importuj(); });
}

void TOQarn_Roln_BazaKomponentow::bOKClick()
{
    // a width typed and confirmed with "OK" is saved as "Zastosuj" saves it
    Zatwierdz();
    accept();
}

// Only text still waiting in the box is given up here; widths saved earlier, on a row change or
// with the apply button, stay saved.
void TOQarn_Roln_BazaKomponentow::bAnulujClick()
{
    reject();
}

// QDialog's accept and reject both end here, so the position is stored for either way of closing,
// and one test keeps the window open during an exchange.
void TOQarn_Roln_BazaKomponentow::done(int result)
{
    if (m_zajety)
        return;
    Qarn_Funkcje::ZapamietajPolozenie(this, s_polozenie);
    QDialog::done(result);
}

void TOQarn_Roln_BazaKomponentow::closeEvent(QCloseEvent *event)
{
    if (m_zajety) {
        // Ignoring the event tells Qt to keep the window open while the request is still waiting.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TOQarn_Roln_BazaKomponentow::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = cxGrid ? cxGrid->table() : nullptr;
    if (t && watched == t->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            // rowAt gives -1 below the last row, which matches no row and so removes the
            // highlight. Repainting only when the row changes spares a repaint for each small
            // movement.
            const int w = t->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
            if (w != m_wierszPodMysza) {
                m_wierszPodMysza = w;
                t->viewport()->update();
            }
            break;
        }
        case QEvent::Leave:
            m_wierszPodMysza = -1;
            t->viewport()->update();
            break;
        case QEvent::Wheel: {
            // one row per notch
            Qarn_Funkcje::PrzewinKolkiem(t, static_cast<QWheelEvent *>(event));
            // Returning true ends the handling here; otherwise the table would scroll a second
            // time for the same notch.
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
