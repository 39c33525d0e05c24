range d -to 1
