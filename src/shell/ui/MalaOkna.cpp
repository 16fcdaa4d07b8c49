#include "shell/ui/MalaOkna.h"

#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "core/Version.h"
#include "core/ui/GradientPanel.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "shell/OGlowneVL.h"
#include "shell/ui/Skorki.h"

#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

// --- TOMonitXML ------------------------------------------------------------------------------

TOMonitXML::TOMonitXML(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("TOMonitXML"));
    setWindowTitle(QStringLiteral("Komunikat"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *head = new velmo::GradientPanel(this);
    head->setColours(velmo::kolorRGB(24, 58, 112), velmo::kolorRGB(58, 110, 178));
    head->setKind(PomoceVL::GradientOdLewej);
    auto *hl = new QHBoxLayout(head);
    hl->setContentsMargins(14, 8, 14, 8);
    auto *title = new QLabel(QStringLiteral("Komunikat wysłany od dostarczyciela usługi"), head);
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: transparent;"));
    hl->addWidget(title);
    outer->addWidget(head);

    auto *body = new velmo::GradientPanel(this);
    body->setFrameColour(velmo::kolorRGB(120, 140, 170));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(24, 18, 24, 14);
    m_label1 = new QLabel(body);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true);
    m_label1->setTextFormat(Qt::PlainText);
    m_label1->setMinimumWidth(380);
    m_label1->setStyleSheet(QStringLiteral("background: transparent;"));
    bl->addWidget(m_label1, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_zamknij = new QPushButton(QStringLiteral("Zamknij"), body);
    m_zamknij->setEnabled(false);
    m_zamknij->setMinimumWidth(96);
    connect(m_zamknij, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(m_zamknij);
    row->addStretch(1);
    bl->addSpacing(10);
    bl->addLayout(row);
    outer->addWidget(body, 1);
    resize(460, 220);

    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &TOMonitXML::Timer1Timer);
}

void TOMonitXML::UstawKomunikat(const TRekMonitXML &m)
{
    QString text = m.Tekst;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_label1->setText(text);
    QFont f = m_label1->font();
    f.setPointSize(m.RozmiarCzcionki > 0 ? m.RozmiarCzcionki : 8);
    f.setBold(m.Pogrubiony);
    m_label1->setFont(f);
    QPalette p = m_label1->palette();
    p.setColor(QPalette::WindowText, velmo::toQColor(m.KolorTekstu));
    m_label1->setPalette(p);
    m_label1->setStyleSheet(QStringLiteral("background: transparent; color: %1;")
                                    .arg(velmo::toQColor(m.KolorTekstu).name()));
    m_czekanie = OGlowneVL::CzekanieNaZamkniecie(m);
    adjustSize();
}

void TOMonitXML::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_licznik = 0;
    m_timer1.start();
}

void TOMonitXML::Timer1Timer()
{
    ++m_licznik;
    if (m_licznik >= m_czekanie) {
        m_zamknij->setEnabled(true);
        m_timer1.stop();
    }
}

// --- TOOProg ---------------------------------------------------------------------------------

TOOProg::TOOProg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOOProg"));
    setWindowTitle(QStringLiteral("O programie"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *head = new velmo::GradientPanel(this);
    head->setColours(velmo::kolorRGB(20, 50, 100), velmo::kolorRGB(52, 104, 176));
    head->setKind(PomoceVL::GradientOdGory);
    head->setFixedHeight(96);
    auto *hl = new QVBoxLayout(head);
    hl->setContentsMargins(22, 14, 22, 12);
    auto *name = new QLabel(velmo::kNazwaProgramu, head);
    name->setStyleSheet(QStringLiteral("color: white; font-size: 30px; font-weight: bold; "
                                       "letter-spacing: 3px; background: transparent;"));
    auto *sub = new QLabel(QStringLiteral("Monitoring pojazdów GPS"), head);
    sub->setStyleSheet(QStringLiteral("color: rgb(214,228,248); background: transparent;"));
    hl->addWidget(name);
    hl->addWidget(sub);
    outer->addWidget(head);

    auto *body = new velmo::GradientPanel(this);
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(22, 14, 22, 14);
    bl->setSpacing(6);
    m_wersja = new QLabel(body);
    m_wersja->setObjectName(QStringLiteral("lWersja"));
    m_wersja->setStyleSheet(QStringLiteral("font-weight: bold; background: transparent;"));
    auto *maker = new QLabel(QStringLiteral("© 2026 Zespół VELMO"), body);
    auto *support = new QLabel(QStringLiteral("Pomoc techniczna:\ntel. +48 00 000 00 00\n"
                                              "tel. +48 00 000 00 01"),
                               body);
    auto *toll = new QLabel(QStringLiteral("Sieć dróg płatnych według danych publikowanych na "
                                           "stronie www.example.org"),
                            body);
    toll->setWordWrap(true);
    for (QLabel *l : {maker, support, toll})
        l->setStyleSheet(QStringLiteral("color: rgb(40,52,72); background: transparent;"));
    bl->addWidget(m_wersja);
    bl->addWidget(maker);
    bl->addSpacing(4);
    bl->addWidget(support);
    bl->addSpacing(4);
    bl->addWidget(toll);
    bl->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), body);
    ok->setMinimumWidth(90);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    bl->addLayout(row);
    outer->addWidget(body, 1);
    m_opisy = {m_wersja, maker, support, toll};
    setFixedWidth(366);
    resize(366, 330);
}

void TOOProg::creationHandler()
{
    // an installation's own licence picture replaces the maker's texts
    const QString path = velmo::programPath(QStringLiteral("gfx/vl/licencja.bmp"));
    if (QFile::exists(path) && m_licencjaObraz.load(path)) {
        m_licencja = true;
        for (QWidget *w : m_opisy)
            w->hide();
    }
}

void TOOProg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_wersja->setText(QStringLiteral("Wersja ") + velmo::kWersja);
}

void TOOProg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_licencja)
        return;
    QPainter p(this);
    p.drawImage(QPoint((width() - m_licencjaObraz.width()) / 2, 110), m_licencjaObraz);
}

// --- TOWyborSkorki ---------------------------------------------------------------------------

TOWyborSkorki::TOWyborSkorki(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborSkorki"));
    setWindowTitle(QStringLiteral("Wybór skórki"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    auto *label = new QLabel(QStringLiteral("Wybierz skórkę: "), this);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    outer->addWidget(label);
    m_ekran = new QListWidget(this);
    m_ekran->setObjectName(QStringLiteral("Ekran"));
    m_ekran->setMinimumSize(240, 300);
    outer->addWidget(m_ekran, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    for (QPushButton *b : {cancel, ok})
        b->setMinimumWidth(86);
    row->addWidget(cancel);
    row->addWidget(ok);
    outer->addLayout(row);
    connect(m_ekran, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Zastosuj(m_ekran->row(item)); });
    connect(ok, &QPushButton::clicked, this, [this] {
        ZapiszWybor();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (wczytajZapisana)
            wczytajZapisana();
        reject();
    });
}

void TOWyborSkorki::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_ekran->clear();
    m_ekran->addItem(OGlowneVL::kBrakSkorki);
    m_ekran->addItems(OGlowneVL::DostepneSkorki());
    const QString current = velmo::skorki::wlaczone() ? velmo::skorki::nazwa() : OGlowneVL::kBrakSkorki;
    const auto found = m_ekran->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty())
        m_ekran->setCurrentItem(found.first());
}

void TOWyborSkorki::Zastosuj(int row)
{
    if (row < 0 || row >= m_ekran->count())
        return;
    const QString name = m_ekran->item(row)->text();
    const bool on = name != OGlowneVL::kBrakSkorki;
    if (podglad)
        podglad(on, on ? name : QString());
    else
        velmo::skorki::ustaw(on, on ? name : QString());
}

bool TOWyborSkorki::ZapiszWybor()
{
    const QString line = velmo::skorki::wlaczone() ? velmo::skorki::nazwa() : OGlowneVL::kBrakSkorki;
    if (OGlowneVL::ZapiszPlikSkorki(line))
        return true;
    velmo::ui().beep();
    return false;
}

// --- TOHintWindow ----------------------------------------------------------------------------

TOHintWindow::TOHintWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TOHintWindow"));
    resize(64, 64);
}

void TOHintWindow::PokazObraz()
{
    QImage img;
    if (!img.load(Sciezka))
        return;
    m_obraz = img;
    resize(img.size() + QSize(8, 8));
    update();
}

void TOHintWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PomoceVL::RysujGradient(p, rect(), velmo::kolorRGB(255, 251, 245), velmo::kolorRGB(200, 222, 246),
                            PomoceVL::GradientOdGory);
    if (!m_obraz.isNull())
        p.drawImage(QPoint(4, 4), m_obraz);
    p.setPen(QColor(140, 160, 190));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TOHintWindow::mousePressEvent(QMouseEvent *) { close(); }

// --- TOOknoCzasowe ---------------------------------------------------------------------------

TOOknoCzasowe::TOOknoCzasowe(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOOknoCzasowe"));
    setWindowTitle(QStringLiteral("Informacja"));
    auto *l = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    l->addWidget(Label1);
    l->addWidget(Label2);
    auto *ok = new QPushButton(QStringLiteral("O&K"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignRight);
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &TOOknoCzasowe::Timer1Timer);
}

void TOOknoCzasowe::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Licznik = 0;
    m_timer1.start();
}

void TOOknoCzasowe::hideEvent(QHideEvent *event)
{
    m_timer1.stop();
    QDialog::hideEvent(event);
}

void TOOknoCzasowe::Timer1Timer()
{
    ++Licznik;
    if (Licznik > Limit)
        close();
}

// --- TORodoWizzard ---------------------------------------------------------------------------

TORodoWizzard::TORodoWizzard(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORodoWizzard"));
    setWindowTitle(QStringLiteral("Ważna informacja"));
    auto *outer = new QVBoxLayout(this);
    m_strony = new QStackedWidget(this);
    outer->addWidget(m_strony, 1);
    const auto page = [this](const QString &html, const QString &next, const QString &back,
                             auto onNext, auto onBack) {
        auto *w = new QWidget(m_strony);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto *text = new QTextBrowser(w);
        text->setHtml(html);
        l->addWidget(text, 1);
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        auto *b2 = new QPushButton(back, w);
        auto *b1 = new QPushButton(next, w);
        row->addWidget(b2);
        row->addWidget(b1);
        l->addLayout(row);
        connect(b1, &QPushButton::clicked, this, onNext);
        connect(b2, &QPushButton::clicked, this, onBack);
        m_strony->addWidget(w);
    };
    page(QStringLiteral(
                 "<h3>Ochrona danych osobowych</h3><p>Od 25 maja 2018 r. stosuje się rozporządzenie "
                 "Parlamentu Europejskiego i Rady (UE) 2016/679 o ochronie danych osobowych.</p>"
                 "<p>Dostawca usługi przetwarza dane pojazdów i kierowców wyłącznie w celu "
                 "świadczenia usługi monitoringu. Szczegółowe informacje o przetwarzaniu danych "
                 "znajdują się w dokumentacji programu.</p>"),
         QStringLiteral("Akceptuję"), QStringLiteral("Anuluj"), [this] { Dalej(); },
         [this] { reject(); });
    page(QStringLiteral("<h3>Umowa powierzenia przetwarzania danych</h3><p>Prosimy osobę "
                        "reprezentującą klienta o podpisanie umowy powierzenia przetwarzania "
                        "danych i odesłanie jej na adres:</p><p>Zespół VELMO<br>ul. Przykładowa 1"
                        "<br>00-000 Miejscowość</p>"),
         QStringLiteral("Akceptuję - Pobierz dokument"), QStringLiteral("Wstecz"),
         [this] { Akceptuj(); }, [this] { Wstecz(); });
    resize(520, 360);
}

int TORodoWizzard::Strona() const { return m_strony->currentIndex() + 1; }
void TORodoWizzard::Dalej() { m_strony->setCurrentIndex(1); }
void TORodoWizzard::Wstecz() { m_strony->setCurrentIndex(0); }

void TORodoWizzard::Akceptuj()
{
    if (ODostepXML) {
        TRozkazXML r = ODostepXML->NowyRozkaz("RodoAccept");
        r.dodaj("TR", QByteArrayView("Potw/PobDoc"));
        QByteArray answer;
        ODostepXML->WyslijRozkaz(r, &answer); // the answer is not needed
    }
    const QString doc = velmo::programPath(QStringLiteral("doc/Rodo/rodoUmowa.pdf"));
    if (QFile::exists(doc))
        velmo::ui().openDocument(doc);
    accept();
}
