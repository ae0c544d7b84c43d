// The program: the application object and the framework's entry.

#include "app/VelmoRazoraridoz.h"

CVelmoRazoraridozApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
