mint 1
mint
