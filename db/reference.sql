-- The sample reference architecture (placeholder until the full sample is written).
INSERT INTO UserNeedGroup VALUES ('1', 'Supply', 'Water supply needs');
