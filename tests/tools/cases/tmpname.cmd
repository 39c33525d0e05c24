tmpname -ext v
