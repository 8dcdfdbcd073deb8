"""The virtual machine that ./dev run and the end-to-end tests share."""
