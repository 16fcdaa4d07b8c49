/*
 * Lets the user pick a vehicle symbol and its two colours with a live preview, keeping the whole
 * choice in Logika. Data runs both ways: ustawSuwaki() copies Logika's colours to the six sliders,
 * and Przerysuj() reads the sliders back into Logika before it draws. Whoever changes Logika's
 * colours must therefore call ustawSuwaki() before Przerysuj(), or the old slider values win.
 * m_ustawianie silences the slider and list handlers while code, not the user, changes the
 * controls.
 */
#include "tracking/ui/PojazdUstalIkone.h"

#include "core/RoboczeBitmapy.h"
#include "core/ui/DialogLayout.h"
#include "shell/Ikony.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int kPodglad = 240;

QPixmap probka(velmo::TColor c)
{
    QPixmap p(44, 16);
    p.fill(QColor::fromRgb(velmo::toQRgb(c)));
    QPainter g(&p);
    g.setPen(Qt::black);
    // drawRect() with a one-pixel pen covers one pixel more than its width and height, so 43 by 15
    // puts the border on the outermost pixels of the 44 by 16 sample.
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    return p;
}

// the background under the preview: a quiet map-like surface
QImage tlo()
{
    QImage i(kPodglad, kPodglad, QImage::Format_RGB888);
    QPainter p(&i);
    QLinearGradient g(0, 0, kPodglad, kPodglad);
    g.setColorAt(0, QColor(236, 240, 229));
    g.setColorAt(1, QColor(222, 230, 214));
    // A QImage made from a size has undefined pixels, so the gradient must cover the whole image
    // before the lines go on top.
    p.fillRect(i.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255), 6));
    p.drawLine(0, 170, kPodglad, 60);
    p.setPen(QPen(QColor(250, 214, 120), 4));
    p.drawLine(60, 0, 110, kPodglad);
    return i;
}

} // namespace

TOPojazdUstalIkone::TOPojazdUstalIkone(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OPojazdUstalIkone"));
    setWindowTitle(QStringLiteral("Ustal symbol pojazdu"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 10);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(12);
    Im1 = new QLabel(this);
    Im1->setObjectName(QStringLiteral("Im1"));
    Im1->setFixedSize(kPodglad, kPodglad);
    Im1->setFrameShape(QFrame::StyledPanel);
    gora->addWidget(Im1, 0, Qt::AlignTop);
    Ekran = new QListWidget(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setIconSize(QSize(46, 46));
    Ekran->setFixedWidth(110);
    gora->addWidget(Ekran);

    auto *kolory = new QVBoxLayout;
    // The slider and label pointers come in by reference, so one call creates a group and fills in
    // the matching members. The handler connected inside captures only this, because the
    // references are gone once the constructor returns.
    const auto grupa = [this, kolory](const QString &tytul, QSlider *&r, QSlider *&g, QSlider *&b,
                                      QLabel *&probkaKoloru) {
        auto *box = new QGroupBox(tytul, this);
        auto *gl = new QGridLayout(box);
        const char *nazwy[] = {"R", "G", "B"};
        QSlider **s[] = {&r, &g, &b};
        for (int i = 0; i < 3; ++i) {
            *s[i] = new QSlider(Qt::Horizontal, box);
            (*s[i])->setRange(0, 255);
            (*s[i])->setMinimumWidth(170);
            gl->addWidget(new QLabel(QString::fromLatin1(nazwy[i]), box), i, 0);
            gl->addWidget(*s[i], i, 1);
            connect(*s[i], &QSlider::valueChanged, this, [this] {
                if (!m_ustawianie)
                    Przerysuj();
            });
        }
        probkaKoloru = new QLabel(box);
        gl->addWidget(probkaKoloru, 0, 2, 3, 1, Qt::AlignCenter);
        kolory->addWidget(box);
    };
    grupa(QStringLiteral("Kolor tła:"), tR, tG, tB, kTlo);
    grupa(QStringLiteral("Kolor symbolu:"), sR, sG, sB, kSymbol);
    tR->setObjectName(QStringLiteral("tR"));
    sR->setObjectName(QStringLiteral("sR"));
    auto *zapamietaj = velmo::dialogButton(QStringLiteral("Zapamiętaj"), this);
    zapamietaj->setToolTip(QStringLiteral("Kopiuje aktualny wygląd do schowka"));
    zapamietaj->setObjectName(QStringLiteral("Button3"));
    auto *przywroc = velmo::dialogButton(QStringLiteral("Przywróć"), this);
    przywroc->setToolTip(QStringLiteral("Przywraca ze schowka zapamiętany wygląd"));
    przywroc->setObjectName(QStringLiteral("Button4"));
    kolory->addLayout(velmo::buttonRowLeft({zapamietaj, przywroc}));
    kolory->addStretch(1);
    gora->addLayout(kolory);
    lay->addLayout(gora);

    auto *ok = velmo::dialogButton(QStringLiteral("OK"), this, true);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *anuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({ok, anuluj}));

    connect(Ekran, &QListWidget::currentRowChanged, this, [this](int row) {
        // clear() and a lost selection report row -1, for which item() has nothing to return.
        if (m_ustawianie || row < 0)
            return;
        Logika.Numer = Ekran->item(row)->data(Qt::UserRole).toInt();
        Przerysuj();
    });
    connect(zapamietaj, &QPushButton::clicked, this, [this] {
        // Brings the slider colours into Logika first, so that what is stored matches the preview.
        Przerysuj();
        Logika.Zapamietaj();
    });
    connect(przywroc, &QPushButton::clicked, this, [this] {
        // The order matters: Przerysuj() straight after Przywroc() would overwrite the restored
        // colours with those still on the sliders.
        Logika.Przywroc();
        ustawSuwaki();
        Przerysuj();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        Przerysuj();
        Logika.OK();
        accept();
    });
    // Cancelling skips Logika.OK(), but the number and colours already written to Logika during
    // editing are not put back here.
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TOPojazdUstalIkone::ustawSuwaki()
{
    // Without the flag the first setValue() would run Przerysuj(), which rebuilds Logika.Cien from
    // all three sliders. Going from (10, 20, 30) to (200, 100, 50), it would store (200, 20, 30),
    // and the next line would then read green as 20 instead of 100.
    m_ustawianie = true;
    tR->setValue(velmo::kolorR(Logika.Cien));
    tG->setValue(velmo::kolorG(Logika.Cien));
    tB->setValue(velmo::kolorB(Logika.Cien));
    sR->setValue(velmo::kolorR(Logika.KolorSymbolu));
    sG->setValue(velmo::kolorG(Logika.KolorSymbolu));
    sB->setValue(velmo::kolorB(Logika.KolorSymbolu));
    m_ustawianie = false;
}

void TOPojazdUstalIkone::Przerysuj()
{
    Logika.Cien = velmo::kolorRGB(tR->value(), tG->value(), tB->value());
    Logika.KolorSymbolu = velmo::kolorRGB(sR->value(), sG->value(), sB->value());
    QImage podglad = tlo();
    Robocze::RysujIkonePojazdu(Logika.Numer, podglad, Logika.Cien, Logika.KolorSymbolu,
                               QPoint(kPodglad / 2, kPodglad / 2));
    Im1->setPixmap(QPixmap::fromImage(podglad));
    kTlo->setPixmap(probka(Logika.Cien));
    kSymbol->setPixmap(probka(Logika.KolorSymbolu));
}

void TOPojazdUstalIkone::FormShow()
{
    Logika.Pokaz();
    ustawSuwaki();
    // Set again because ustawSuwaki() has just cleared it. Clearing and filling the list can
    // change the current row, and the handler would then replace Logika.Numer before the loop has
    // found its row.
    m_ustawianie = true;
    Ekran->clear();
    for (int n : TPojazdUstalIkoneLogika::Symbole(ListaIkonPojazdow)) {
        QImage komorka(46, 46, QImage::Format_RGB888);
        komorka.fill(Qt::white);
        // The cells use fixed colours, so the list does not change with the sliders; only the
        // large preview shows the chosen ones.
        Robocze::RysujIkonePojazdu(n, komorka, 255, velmo::kKolorBialy, QPoint(23, 23));
        auto *it = new QListWidgetItem(QIcon(QPixmap::fromImage(komorka)), QString::number(n), Ekran);
        // The symbol number travels with the item, so the handler does not depend on row positions
        // matching symbol numbers.
        it->setData(Qt::UserRole, n);
        if (n == Logika.Numer)
            Ekran->setCurrentItem(it);
    }
    m_ustawianie = false;
    Przerysuj();
}

void TOPojazdUstalIkone::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}
