// The yardstick for the companion's start: a program that starts Qt Core and nothing else.
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return 0;
}
