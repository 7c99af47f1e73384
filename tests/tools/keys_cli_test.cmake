# filled by the driver tests
