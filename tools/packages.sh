# The Debian 12 packages the build, the tests and the run command need; one
# list, sourced by .ci/run and tools/run.sh.
kolvex_packages=(libwxgtk3.2-dev xvfb x11-utils libsqlite3-dev zlib1g-dev libxml2-dev libssl-dev
                 libgtest-dev libgmock-dev libbenchmark-dev ninja-build cmake g++ ccache
                 clang-14 libclang-rt-14-dev adwaita-icon-theme openbox unzip libgtk-3-dev
                 desktop-file-utils xdotool wmctrl locales libx11-dev lld)
