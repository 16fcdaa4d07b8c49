#pragma once

#include <QColor>
#include <functional>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

// The start window "Start": shown while the program starts and logs in, faded in by the global
// state and closed by the main window once it is shown.
class TOOknoPoczatkuLogowanie : public QWidget
{
    Q_OBJECT
public:
    explicit TOOknoPoczatkuLogowanie(QWidget *parent = nullptr);

    // Loads the day's advertisement (gfx/ReklamaStala.jpg, else reklama/<date>.jpg) when one exists.
    void WczytajReklame();
    bool reklamaPokazana() const { return m_reklamaPokazana; }
    bool maObraz() const { return !m_obraz.isNull(); }

    // 32 steps of opacity 7, 14, ... 224 with events handled between them; fully opaque at the end
    // when a picture was loaded.
    void Pokaz();
    // Closes the window after the login; with an advertisement shown it first waits a random
    // 1000..4999 ms (window messages handled) so that the picture is seen.
    void ZamknijPoReklamie();
    // The wait before closing; tests replace it.
    static void setWaitForAdvertisement(std::function<void(int ms)> wait);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Timer1Timer();

    QImage m_obraz;
    QLabel *m_label = nullptr;
    QColor m_gradientOd{255, 251, 245};
    QColor m_gradientDo{209, 228, 248};
    bool m_reklamaPokazana = false;
    QTimer m_timer1;
};

extern QPointer<TOOknoPoczatkuLogowanie> OOknoPoczatkuLogowanie;

// True once the login has failed: the start window stops pulling itself to the front.
extern bool LogowanieNieudane;
