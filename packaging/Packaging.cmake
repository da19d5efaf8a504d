# Packaging of the program as a Debian package with CPack.
