# Third-party libraries of the platform services, one block per service.
