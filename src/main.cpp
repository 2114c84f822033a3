#include <cstdio>

int main() {
    std::puts("Velmar Slots");
    return 0;
}
