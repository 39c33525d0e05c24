expand $HOME/x
