#include "agriculture/ui/Qarn_WyborPojazdow2.h"

#include "agriculture/ui/Qarn_cxDM.h"
#include "core/OglownyPomoce.h"
#include "core/PomoceVL.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

TOQarn_WyborPojazdow2 *OQarn_WyborPojazdow2 = nullptr;

namespace {

using velmo::TRekWierszPojazdu;
using Kol = TOknoPojazdow_DataSource::Kolumna;
using FarmPickerColumn = velmo::grid::RowTableModel<TRekWierszPojazdu>::Column;

FarmPickerColumn farmPickerText(int id, int width, QString (*value)(const TRekWierszPojazdu &),
                                bool shown = true)
{
    FarmPickerColumn c;
    c.spec.id = id;
    c.spec.widthHint = width;
    c.spec.visibleByDefault = shown;
    c.raw = [value](const TRekWierszPojazdu &r) {
        return QVariant(value(r));
    };
    return c;
}

std::vector<FarmPickerColumn> farmPickerColumns()
{
    std::vector<FarmPickerColumn> c;
    FarmPickerColumn nr;
    nr.spec.id = Kol::tvPojazdy_Col_Nr;
    nr.spec.caption = QStringLiteral("Nr");
    nr.spec.widthHint = 40;
    nr.spec.fixed = true;
    nr.spec.kind = velmo::grid::ValueKind::Integer;
    nr.spec.alignment = Qt::AlignRight | Qt::AlignVCenter;
    nr.raw = [](const TRekWierszPojazdu &r) {
        return QVariant(r.Numer);
    };
    c.push_back(nr);
    c.push_back(farmPickerText(Kol::tvPojazdyColumn2, 150, [](auto &r) { return r.Nazwa; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn3, 90, [](auto &r) { return r.SN; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn4, 100, [](auto &r) { return r.Rejestracja; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn5, 100, [](auto &r) { return r.Kategorie[0]; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn6, 100, [](auto &r) { return r.Kategorie[1]; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn7, 100, [](auto &r) { return r.Kategorie[2]; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn8, 100, [](auto &r) { return r.Kategorie[3]; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn9, 90, [](auto &r) { return r.Marka; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn10, 90, [](auto &r) { return r.Model; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn11, 90, [](auto &r) { return r.Typ; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn12, 90, [](auto &r) { return r.TypSilnika; }));
    c.push_back(farmPickerText(Kol::tvPojazdyColumn13, 80, [](auto &r) { return r.Kolor; }));
    c.push_back(farmPickerText(
            Kol::tvPojazdyColumn14, 80, [](auto &r) { return r.Dodatkowy1; }, false));
    c.push_back(farmPickerText(
            Kol::tvPojazdyColumn15, 80, [](auto &r) { return r.Dodatkowy2; }, false));
    FarmPickerColumn id;
    id.spec.id = Kol::tvPojazdyColumnID;
    id.spec.caption = QStringLiteral("ID");
    id.spec.visibleByDefault = false;
    id.spec.kind = velmo::grid::ValueKind::Integer;
    id.raw = [](const TRekWierszPojazdu &r) {
        return QVariant(r.Indeks);
    };
    c.push_back(id);
    return c;
}

// A caption of the language file, where the shared picker's labels end in ':'.
QString farmPickerCaption(const PomoceVL::Slownik &texts, const char *key)
{
    QString t = PomoceVL::SlownikTekst(texts, QString::fromLatin1(key)).trimmed();
    while (t.endsWith(u':'))
        t.chop(1);
    return t;
}

QString farmPickerFolder()
{
    QString folder = Qarn_cxDM::FolderProgramu;
    if (folder.isEmpty())
        folder = velmo::programFolder();
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

TOknoPojazdow_DataSource::TOknoPojazdow_DataSource(QObject *parent)
    : RowTableModel(farmPickerColumns(), parent)
{}

void TOknoPojazdow_DataSource::UstawNaglowek(int kolumna, const QString &tekst)
{
    const int c = columnOf(kolumna);
    if (c < 0)
        return;
    setColumnCaption(c, tekst);
    Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
}

TOQarn_WyborPojazdow2::TOQarn_WyborPojazdow2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOQarn_WyborPojazdow2"));
    setWindowTitle(QStringLiteral("Szczegółowy wybór pojazdów"));
    setModal(true);
    setSizeGripEnabled(true);
    resize(900, 520);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(6);
    Zrodlo = new TOknoPojazdow_DataSource(this);
    tvPojazdy = new velmo::ReportGridView(this);
    tvPojazdy->setObjectName(QStringLiteral("tvPojazdy"));
    tvPojazdy->setModel(Zrodlo);
    tvPojazdy->setFooterEnabled(false);
    tvPojazdy->setFilterPattern(velmo::grid::FilterPattern::EndsWith);
    tvPojazdy->setFilterValueLists(true);
    tvPojazdy->setGroupingEnabled(true);
    tvPojazdy->setIncrementalSearch(true);
    tvPojazdy->setSearchColumn(Kol::tvPojazdyColumn2);
    tvPojazdy->setHeaderColumnMenu(true);
    tvPojazdy->setChooserExcluded({Kol::tvPojazdyColumnID});
    {
        const int nr = Zrodlo->columnOf(Kol::tvPojazdy_Col_Nr);
        const int id = Zrodlo->columnOf(Kol::tvPojazdyColumnID);
        tvPojazdy->proxy()->setFilterableColumns([nr, id](int c) { return c != nr && c != id; });
    }
    tvPojazdy->setFilterRowVisible(true);
    // "Nr" counts the rows in the order shown, whatever the sorting and grouping
    tvPojazdy->setCellPainter(
            Kol::tvPojazdy_Col_Nr,
            [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
                QStyleOptionViewItem opt = o;
                const int n = tvPojazdy->dataRowNumber(i.row());
                opt.text = n > 0 ? QString::number(n) : QString();
                opt.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
                const QWidget *w = o.widget;
                (w ? w->style() : style())->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
            });
    QTableView *t = tvPojazdy->table();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // the popup opens on the release of the right or middle button, not on the press
    t->setContextMenuPolicy(Qt::PreventContextMenu);
    t->viewport()->installEventFilter(this);
    t->installEventFilter(this);
    QPalette pal = t->palette();
    if (OQarn_cxDM) {
        const TStylRolniczy &sel = OQarn_cxDM->Styl(QStringLiteral("cxWybPojazdowSelected"));
        if (sel.tlo) {
            pal.setColor(QPalette::Highlight, *sel.tlo);
            pal.setColor(QPalette::HighlightedText, sel.tekst);
        }
    } else {
        pal.setColor(QPalette::Highlight, QColor(166, 202, 240));
        pal.setColor(QPalette::HighlightedText, Qt::black);
    }
    t->setPalette(pal);
    connect(t, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && !tvPojazdy->isGroupRow(i.row()))
            Button1Click();
    });
    QHeaderView *h = t->horizontalHeader();
    connect(h, &QHeaderView::sortIndicatorChanged, this, [this, h](int section, Qt::SortOrder o) {
        // "Nr" is not sorted by: the former sorting comes back
        if (section == Zrodlo->columnOf(Kol::tvPojazdy_Col_Nr)) {
            h->setSortIndicator(m_kolumnaSortowania, m_kierunekSortowania);
            return;
        }
        m_kolumnaSortowania = section;
        m_kierunekSortowania = o;
    });
    connect(h, &QHeaderView::sectionMoved, this, [this] { pilnujKolumnyNr(); });
    lay->addWidget(tvPojazdy, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setMinimumWidth(90);
    Button2->setMinimumWidth(90);
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    lay->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TOQarn_WyborPojazdow2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    bbOdznaczWszystko = new QAction(QStringLiteral("Odznacz wszystko"), this);
    bbZaznaczWszystko = new QAction(QStringLiteral("Zaznacz wszystko"), this);
    bbWyborKolumn = new QAction(QStringLiteral("Wybór kolumn"), this);
    bbCzyscFiltry = new QAction(QStringLiteral("Czyść filtry"), this);
    bbCzyscGrupy = new QAction(QStringLiteral("Czyść grupy"), this);
    connect(bbOdznaczWszystko, &QAction::triggered, this, [t] { t->clearSelection(); });
    connect(bbZaznaczWszystko, &QAction::triggered, this, [t] { t->selectAll(); });
    connect(bbWyborKolumn, &QAction::triggered, this,
            [this] { tvPojazdy->showHiddenColumnsChooser(QCursor::pos() + QPoint(50, 50)); });
    connect(bbCzyscFiltry, &QAction::triggered, this, &TOQarn_WyborPojazdow2::CzyscFiltry);
    connect(bbCzyscGrupy, &QAction::triggered, this, [this] { tvPojazdy->clearGrouping(); });
    m_polecenia.push_back(
            {QStringLiteral("tvPojazdy"),
             {bbOdznaczWszystko, bbZaznaczWszystko, bbWyborKolumn, bbCzyscFiltry, bbCzyscGrupy}});
    Qarn_Funkcje::MenuZKategorii(PopupMenu, m_polecenia, QStringLiteral("tvPojazdy"));

    new Qarn_Funkcje::TDokowanieZBelki(this);
    TOQarn_cxDM::PrzylaczOkno(this, [this] { OdswiezWyglad(); });

    // the layout's folder, made with its parents when the window is made
    const QString cfg = QFileInfo(PlikUkladu()).absolutePath();
    if (!QDir().mkpath(cfg))
        velmo::ui().showMessage(QStringLiteral("Nie można utworzyć katalogu: ") + cfg,
                                windowTitle(), velmo::MessageKind::Error);
    wczytajTeksty();
    if (!OQarn_WyborPojazdow2)
        OQarn_WyborPojazdow2 = this;
}

TOQarn_WyborPojazdow2::~TOQarn_WyborPojazdow2()
{
    if (OQarn_WyborPojazdow2 == this)
        OQarn_WyborPojazdow2 = nullptr;
}

QString TOQarn_WyborPojazdow2::PlikUkladu() const
{
    return farmPickerFolder()
           + QStringLiteral("raporty/OknoWyboruPojazdow/cfg/Pos_BazaPojazdow.ini");
}

void TOQarn_WyborPojazdow2::wczytajTeksty()
{
    PomoceVL::Slownik texts;
    PomoceVL::SlownikWczytaj(texts, QStringLiteral("WyborPojazdow2.txt"));
    setWindowTitle(PomoceVL::SlownikTekst(texts, QStringLiteral("TytulOkna")));
    Button1->setText(PomoceVL::SlownikTekst(texts, QStringLiteral("bok")));
    Button2->setText(PomoceVL::SlownikTekst(texts, QStringLiteral("banul")));
    bbZaznaczWszystko->setText(PomoceVL::SlownikTekst(texts, QStringLiteral("ppzazall")));
    bbOdznaczWszystko->setText(PomoceVL::SlownikTekst(texts, QStringLiteral("ppodzall")));
    const std::pair<int, const char *> keys[] = {
            {Kol::tvPojazdyColumn2, "lkod"},         {Kol::tvPojazdyColumn3, "lnumerser"},
            {Kol::tvPojazdyColumn4, "lrejestracja"}, {Kol::tvPojazdyColumn5, "lkat1"},
            {Kol::tvPojazdyColumn6, "lkat2"},        {Kol::tvPojazdyColumn7, "lkat3"},
            {Kol::tvPojazdyColumn8, "lkat4"},        {Kol::tvPojazdyColumn9, "lmarka"},
            {Kol::tvPojazdyColumn13, "lkolor"},      {Kol::tvPojazdyColumn14, "lhaslo"},
            {Kol::tvPojazdyColumn15, "ltelefon"},
    };
    for (const auto &[column, key] : keys)
        Zrodlo->UstawNaglowek(column, farmPickerCaption(texts, key));
    Zrodlo->UstawNaglowek(Kol::tvPojazdyColumn10, QStringLiteral("Model"));
    Zrodlo->UstawNaglowek(Kol::tvPojazdyColumn11, QStringLiteral("Typ"));
    Zrodlo->UstawNaglowek(Kol::tvPojazdyColumn12, QStringLiteral("Typ silnika"));
    PomoceVL::SlownikZwolnij(texts);
}

void TOQarn_WyborPojazdow2::WypelnijPojazdy()
{
    Dane.WypelnijPojazdy();
    Zrodlo->setRows(Dane.Wiersze().Wiersze());
}

void TOQarn_WyborPojazdow2::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TOQarn_WyborPojazdow2::FormShow()
{
    m_ladowanie = true;
    Dane.Wynik = 0;
    Qarn_Funkcje::UstawPolozenie(this, Qarn_Funkcje::TPolozenieOkna{});
    QTableView *t = tvPojazdy->table();
    const bool wiele = Dane.TrybWyboru == 'W';
    t->setSelectionMode(wiele ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
    bbZaznaczWszystko->setEnabled(wiele);
    bbOdznaczWszystko->setEnabled(wiele);

    WypelnijPojazdy();
    wczytajTeksty();
    tvPojazdy->clearGrouping();
    CzyscFiltry();
    tvPojazdy->applyLayout();
    if (!QFileInfo::exists(PlikUkladu())
        || !tvPojazdy->restoreLayoutIni(PlikUkladu(), SekcjaUkladu()))
        tvPojazdy->fitColumns();
    // the index column never shows, whatever a layout file says
    tvPojazdy->setColumnHidden(Kol::tvPojazdyColumnID, true);
    pilnujKolumnyNr();
    m_kolumnaSortowania = t->horizontalHeader()->sortIndicatorSection();
    m_kierunekSortowania = t->horizontalHeader()->sortIndicatorOrder();
    OdswiezWyglad();
    CzyscFiltry();

    t->clearSelection();
    t->setCurrentIndex(QModelIndex());
    if (wiele) {
        for (int row : Dane.WierszeWybranych()) {
            const int v = tvPojazdy->viewRowOfModelRow(row);
            if (v >= 0)
                t->selectionModel()->select(t->model()->index(v, 0),
                                            QItemSelectionModel::Select
                                                    | QItemSelectionModel::Rows);
        }
    }
    t->setFocus(Qt::OtherFocusReason);
    m_ladowanie = false;
}

void TOQarn_WyborPojazdow2::CzyscFiltry()
{
    for (const velmo::grid::ColumnSpec &c : Zrodlo->columns())
        tvPojazdy->setColumnFilterText(c.id, QString());
    tvPojazdy->proxy()->clearColumnFilters();
}

void TOQarn_WyborPojazdow2::OdswiezWyglad()
{
    QHeaderView *h = tvPojazdy->table()->horizontalHeader();
    QFont f = h->font();
    if (OQarn_cxDM)
        f = OQarn_cxDM->Styl(QStringLiteral("cxWybPojazdowKolumny")).czcionka;
    f.setBold(false);
    glowny::PogrubCzcionkeSiatki(f);
    h->setFont(f);
    if (QWidget *row = tvPojazdy->findChild<QWidget *>(QStringLiteral("FilterRow"))) {
        // the filter row in the picker's search-bar style
        if (OQarn_cxDM) {
            const TStylRolniczy &s = OQarn_cxDM->Styl(QStringLiteral("cxWybPojazdowPasekSzukania"));
            QPalette pal = row->palette();
            if (s.tlo)
                pal.setColor(QPalette::Base, s.tlo->lighter(135));
            pal.setColor(QPalette::Text, s.tekst);
            row->setPalette(pal);
        }
    }
}

void TOQarn_WyborPojazdow2::pilnujKolumnyNr()
{
    // "Nr" stays the first column
    if (m_przesuwanie)
        return;
    QHeaderView *h = tvPojazdy->table()->horizontalHeader();
    const int nr = Zrodlo->columnOf(Kol::tvPojazdy_Col_Nr);
    if (h->visualIndex(nr) == 0)
        return;
    m_przesuwanie = true;
    h->moveSection(h->visualIndex(nr), 0);
    m_przesuwanie = false;
}

void TOQarn_WyborPojazdow2::Button1Click()
{
    Dane.Potwierdz(tvPojazdy->selectedModelRows());
    accept();
}

void TOQarn_WyborPojazdow2::PokazMenu(const QPoint &globalPos)
{
    Qarn_Funkcje::MenuZKategorii(PopupMenu, m_polecenia, QStringLiteral("tvPojazdy"));
    PopupMenu->popup(globalPos);
}

void TOQarn_WyborPojazdow2::done(int r)
{
    Qarn_Funkcje::ZapamietajPolozenie(this, m_polozenie);
    tvPojazdy->saveLayoutIni(PlikUkladu(), SekcjaUkladu());
    if (QWidget *chooser = tvPojazdy->hiddenColumnsChooser())
        chooser->close();
    QDialog::done(r);
}

bool TOQarn_WyborPojazdow2::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = tvPojazdy->table();
    if (watched == t->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton || me->button() == Qt::MiddleButton) {
            PokazMenu(me->globalPosition().toPoint());
            return true;
        }
    }
    if (watched == t && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers() == Qt::NoModifier) {
            Button1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
