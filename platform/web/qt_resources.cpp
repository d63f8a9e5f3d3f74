// Qt Widgets registers its styles' images and the About Qt box's logo when
// the application starts. The page's program leaves those resources out of
// its download (build.cmake), so their registration has nothing to do.

int qInitResources_qstyle();
int qInitResources_qmessagebox();

int qInitResources_qstyle() {
    return 1;
}

int qInitResources_qmessagebox() {
    return 1;
}
