-- The sample reference architecture: a fictional municipal water utility that supplies drinking
-- water, runs its pipe network and pumping stations, watches water quality and helps the town
-- through floods. Every name and text here is made up for the sample.
--
-- Identifier forms the program relies on:
--   user needs "g.s.t.n" (group, service, topic, need); functions "Fa.s.n" (area, sub-area,
--   number); data stores "Dn"; terminators "Tn"; actors "Tn.m" (terminator, ".", suffix).
--
-- Cases the selection rules need to show:
--   functions no user need calls for: F1.1.5, F1.2.5, F1.3.5, F2.1.5, F2.2.7;
--   function without any data flow: F2.2.7; functions with exactly one: F1.1.5, F1.3.5,
--   F2.1.5, F3.1.1;
--   data store without any data flow: D8; data store with exactly one: D7;
--   actor without any data flow: T1.3.

-- User-need groups, services and topics.
INSERT INTO UserNeedGroup VALUES ('1', 'Customer services', 'What the utility''s customers need from it: correct meter readings and bills, answers to their questions and complaints, timely notice of interruptions and a simple way to get a new connection.');
INSERT INTO UserNeedGroup VALUES ('2', 'Network operation', 'Needs of running the water supply itself: pumping and storage, the distribution network with its pressure, leaks and bursts, and the upkeep of the pipes, valves and hydrants that make up the network.');
INSERT INTO UserNeedGroup VALUES ('3', 'Water quality and environment', 'Needs of keeping drinking water safe, of protecting the town against river floods and storm water, and of reporting to the health and environment authorities.');

INSERT INTO UserNeedService VALUES ('1.1', 'Metering and billing');
INSERT INTO UserNeedService VALUES ('1.2', 'Customer contact');
INSERT INTO UserNeedService VALUES ('1.3', 'Connections');
INSERT INTO UserNeedService VALUES ('2.1', 'Supply');
INSERT INTO UserNeedService VALUES ('2.2', 'Distribution');
INSERT INTO UserNeedService VALUES ('2.3', 'Assets');
INSERT INTO UserNeedService VALUES ('3.1', 'Drinking water quality');
INSERT INTO UserNeedService VALUES ('3.2', 'Flood and storm water');
INSERT INTO UserNeedService VALUES ('3.3', 'Reporting to authorities');

INSERT INTO UserNeedTopic VALUES ('1.1.1', 'Meter reading');
INSERT INTO UserNeedTopic VALUES ('1.1.2', 'Billing');
INSERT INTO UserNeedTopic VALUES ('1.2.1', 'Enquiries and complaints');
INSERT INTO UserNeedTopic VALUES ('1.2.2', 'Service notices');
INSERT INTO UserNeedTopic VALUES ('1.3.1', 'New connections');
INSERT INTO UserNeedTopic VALUES ('2.1.1', 'Pumping');
INSERT INTO UserNeedTopic VALUES ('2.1.2', 'Storage');
INSERT INTO UserNeedTopic VALUES ('2.2.1', 'Pressure and leakage');
INSERT INTO UserNeedTopic VALUES ('2.2.2', 'Bursts and repairs');
INSERT INTO UserNeedTopic VALUES ('2.3.1', 'Asset records');
INSERT INTO UserNeedTopic VALUES ('2.3.2', 'Maintenance');
INSERT INTO UserNeedTopic VALUES ('3.1.1', 'Sampling');
INSERT INTO UserNeedTopic VALUES ('3.1.2', 'Treatment');
INSERT INTO UserNeedTopic VALUES ('3.2.1', 'Flood defence');
INSERT INTO UserNeedTopic VALUES ('3.2.2', 'Storm drainage');
INSERT INTO UserNeedTopic VALUES ('3.3.1', 'Regulatory reports');

-- User needs.
INSERT INTO UserNeed VALUES ('1.1.1.1', 'Every customer meter is read at least twice a year, remotely where a smart meter is fitted and by hand elsewhere.');
INSERT INTO UserNeed VALUES ('1.1.1.2', 'Meters that have stopped, run backwards or show an unlikely consumption are found and exchanged.');
INSERT INTO UserNeed VALUES ('1.1.1.3', 'A customer can report his own meter reading, and the reading is checked before it is used for a bill.');
INSERT INTO UserNeed VALUES ('1.1.2.1', 'Each customer is billed for the water used in a billing period at the tariff that applied in that period.');
INSERT INTO UserNeed VALUES ('1.1.2.2', 'Payments are recorded against the customer''s account and overdue accounts are reminded in time.');
INSERT INTO UserNeed VALUES ('1.1.2.3', 'When a customer questions a bill, the clerk can see the readings, the tariff and the payments behind it and explain the amount in one call. The customer should not have to ring twice or be passed from one office to another: whoever answers sees the same history of the account, including earlier complaints about it.');
INSERT INTO UserNeed VALUES ('1.2.1.1', 'Complaints about pressure, taste, colour or smell of the water are recorded with the address and time.');
INSERT INTO UserNeed VALUES ('1.2.1.2', 'The customer is told how his complaint is being handled and when it is closed.');
INSERT INTO UserNeed VALUES ('1.2.2.1', 'Customers are warned of planned supply interruptions at least two days in advance.');
INSERT INTO UserNeed VALUES ('1.2.2.2', 'During an unplanned interruption the customers affected are told what happened and when supply returns.');
INSERT INTO UserNeed VALUES ('1.2.2.3', 'When drinking water may be unsafe, a boil-water notice reaches every household of the affected zone within hours.');
INSERT INTO UserNeed VALUES ('1.3.1.1', 'An application for a new connection is handled from the request to the laid service pipe, and the new pipe is entered in the network records.');
INSERT INTO UserNeed VALUES ('1.3.1.2', 'Before a new housing development is approved, the utility can say whether the network can supply it.');
INSERT INTO UserNeed VALUES ('2.1.1.1', 'The state of every pump (running, stopped, failed) is seen in the control room at all times.');
INSERT INTO UserNeed VALUES ('2.1.1.2', 'Pumps can be started and stopped remotely from the control room.');
INSERT INTO UserNeed VALUES ('2.1.2.1', 'Reservoir levels are kept between their lower and upper limits without an operator watching them.');
INSERT INTO UserNeed VALUES ('2.1.2.2', 'Water demand of the next days is forecast from past demand and the weather, so that storage can be filled ahead of peaks.');
INSERT INTO UserNeed VALUES ('2.2.1.1', 'Pressure and flow are measured at the inlet of every district zone.');
INSERT INTO UserNeed VALUES ('2.2.1.2', 'Leaks are detected from rising night flows before they show on the surface. A zone whose minimum night flow grows week by week, while its billed consumption stays the same, is a zone with a hidden leak; the utility wants such zones pointed out early enough for a crew to search them with listening equipment.');
INSERT INTO UserNeed VALUES ('2.2.2.1', 'A burst main is located and isolated quickly, with as few customers cut off as possible.');
INSERT INTO UserNeed VALUES ('2.2.2.2', 'Repair crews are sent to a job with the location, the valves to close and the materials needed.');
INSERT INTO UserNeed VALUES ('2.3.1.1', 'There is one register of pipes, valves and hydrants with their location, size, material and age.');
INSERT INTO UserNeed VALUES ('2.3.2.1', 'Maintenance work is planned by priority and the customers concerned are known in advance.');
INSERT INTO UserNeed VALUES ('2.3.2.2', 'Work done on the network is recorded, and the asset register is updated with what was found and changed.');
INSERT INTO UserNeed VALUES ('3.1.1.1', 'Water samples are taken by a sampling programme that covers every zone through the year.');
INSERT INTO UserNeed VALUES ('3.1.1.2', 'Laboratory results are recorded with the sample point, the time and the method.');
INSERT INTO UserNeed VALUES ('3.1.2.1', 'The disinfectant residual stays within its limits at every point of the network.');
INSERT INTO UserNeed VALUES ('3.1.2.2', 'A result outside the limits raises an alarm at once and starts the agreed measures.');
INSERT INTO UserNeed VALUES ('3.2.1.1', 'River levels upstream of the town are watched day and night.');
INSERT INTO UserNeed VALUES ('3.2.1.2', 'The town and its civil protection are alerted when a flood warning level is reached.');
INSERT INTO UserNeed VALUES ('3.2.1.3', 'Every flood defence action is written down with its time and the person who ordered it.');
INSERT INTO UserNeed VALUES ('3.2.2.1', 'Storm overflows are monitored and each spill is recorded with its start, end and volume.');
INSERT INTO UserNeed VALUES ('3.3.1.1', 'The annual drinking water quality report is made from the recorded results without retyping them.');
INSERT INTO UserNeed VALUES ('3.3.1.2', 'The yearly return of water abstraction and storm overflow spills reaches the environment agency on time.');

-- Functional areas and sub-areas.
INSERT INTO FunctionalArea VALUES ('F1', 'Customer management', 'Functions that deal with customers: reading their meters, billing them, answering them and connecting them to the network.');
INSERT INTO FunctionalArea VALUES ('F2', 'Network management', 'Functions that run the supply: pumps and reservoirs, the measurement of the distribution network, bursts and repairs, and the records and maintenance of the network assets.');
INSERT INTO FunctionalArea VALUES ('F3', 'Quality and environment', 'Functions that watch the quality of the drinking water, the river and the storm overflows, and that report to the authorities.');

INSERT INTO FunctionalSubArea VALUES ('F1.1', 'F1', 'Metering', 'Collecting, checking and keeping meter readings.');
INSERT INTO FunctionalSubArea VALUES ('F1.2', 'F1', 'Billing and accounts', 'Turning consumption into bills and keeping the customer accounts.');
INSERT INTO FunctionalSubArea VALUES ('F1.3', 'F1', 'Customer communication', 'Complaints, notices to customers and applications for new connections.');
INSERT INTO FunctionalSubArea VALUES ('F2.1', 'F2', 'Supply control', 'Monitoring and control of pumping stations and reservoirs.');
INSERT INTO FunctionalSubArea VALUES ('F2.2', 'F2', 'Network operation and maintenance', 'Measurement of the distribution network, leak and burst handling, the asset register and maintenance planning.');
INSERT INTO FunctionalSubArea VALUES ('F3.1', 'F3', 'Water quality', 'Sampling, laboratory results, disinfection, quality alarms and regulatory reports.');
INSERT INTO FunctionalSubArea VALUES ('F3.2', 'F3', 'Flood and storm water', 'River levels, flood alerts, the flood defence log and storm overflows.');

-- Functions.
INSERT INTO "Function" VALUES ('F1.1.1', 'Collect meter readings', 'Gathers readings from smart meters and from the readers'' round and passes them on for checking.', 'F1.1');
INSERT INTO "Function" VALUES ('F1.1.2', 'Validate meter readings', 'Checks each reading against the meter''s history and the expected consumption of the property. Readings that are lower than the previous one, or more than three times the usual consumption of the period, are held back and marked for a second reading instead of being billed. Accepted readings are written to the reading store with their source (remote, reader, customer).', 'F1.1');
INSERT INTO "Function" VALUES ('F1.1.3', 'Detect faulty meters', 'Looks through the reading history for meters that have stopped or run backwards and lists them for exchange.', 'F1.1');
INSERT INTO "Function" VALUES ('F1.1.4', 'Accept customer self-readings', 'Takes readings that customers report themselves by telephone, letter or the web form.', 'F1.1');
INSERT INTO "Function" VALUES ('F1.1.5', 'Archive meter history', 'Moves readings older than ten years out of the working store.', 'F1.1');
INSERT INTO "Function" VALUES ('F1.2.1', 'Calculate consumption charges', 'Works out the charge of a billing period from the accepted readings and the tariff in force.', 'F1.2');
INSERT INTO "Function" VALUES ('F1.2.2', 'Issue bills', 'Prints or sends the bills and records them on the customer accounts.', 'F1.2');
INSERT INTO "Function" VALUES ('F1.2.3', 'Record payments', 'Books incoming payments against the bills they settle.', 'F1.2');
INSERT INTO "Function" VALUES ('F1.2.4', 'Manage overdue accounts', 'Finds accounts with unpaid bills past their due date and sends reminders and final notices. A customer who has agreed a payment plan is left out of the reminders as long as the instalments arrive; a household with small children or a sick person is never cut off, whatever the balance, and such accounts are passed to a clerk instead of receiving a final notice.', 'F1.2');
INSERT INTO "Function" VALUES ('F1.2.5', 'Produce revenue statistics', 'Sums billed and paid amounts by zone, tariff and month.', 'F1.2');
INSERT INTO "Function" VALUES ('F1.3.1', 'Register enquiries and complaints', 'Records a customer''s enquiry or complaint with the address, the subject and the time.', 'F1.3');
INSERT INTO "Function" VALUES ('F1.3.2', 'Track complaint handling', 'Follows each complaint until it is closed and tells the customer about its progress.', 'F1.3');
INSERT INTO "Function" VALUES ('F1.3.3', 'Send service notices', 'Tells the customers of the addresses concerned about planned and unplanned interruptions and boil-water orders.', 'F1.3');
INSERT INTO "Function" VALUES ('F1.3.4', 'Handle connection applications', 'Takes an application for a new connection, checks it and records the new customer and service pipe.', 'F1.3');
INSERT INTO "Function" VALUES ('F1.3.5', 'Publish open data', 'Publishes yearly figures on consumption, leakage and quality for anyone to use.', 'F1.3');
INSERT INTO "Function" VALUES ('F2.1.1', 'Monitor pumping stations', 'Receives the state of pumps and stations from the outstations, raises alarms and keeps the telemetry.', 'F2.1');
INSERT INTO "Function" VALUES ('F2.1.2', 'Control pumps remotely', 'Sends start, stop and set-point commands to the pumping stations.', 'F2.1');
INSERT INTO "Function" VALUES ('F2.1.3', 'Manage reservoir levels', 'Keeps each reservoir between its limits by asking for pumps to start or stop.', 'F2.1');
INSERT INTO "Function" VALUES ('F2.1.4', 'Forecast water demand', 'Forecasts the demand of each supply zone for the next seven days from the demand of past years, the day of the week, public holidays and the weather forecast. The forecast is made again every morning and whenever the weather forecast changes markedly, and it is kept so that the error of past forecasts can be measured and the method tuned.', 'F2.1');
INSERT INTO "Function" VALUES ('F2.1.5', 'Optimise pumping energy', 'Plans pump running times so that reservoirs are filled when electricity is cheapest.', 'F2.1');
INSERT INTO "Function" VALUES ('F2.2.1', 'Measure zone pressure and flow', 'Collects pressure and flow at the district zone inlets and raises an alarm on a sudden change.', 'F2.2');
INSERT INTO "Function" VALUES ('F2.2.2', 'Detect leaks', 'Compares the night flows of each zone with its usual night flow and points out zones with hidden leaks.', 'F2.2');
INSERT INTO "Function" VALUES ('F2.2.3', 'Locate and isolate bursts', 'Finds the likely place of a burst from the network model and works out which valves to close.', 'F2.2');
INSERT INTO "Function" VALUES ('F2.2.4', 'Dispatch repair crews', 'Makes repair jobs and sends them to the crew on duty.', 'F2.2');
INSERT INTO "Function" VALUES ('F2.2.5', 'Maintain asset register', 'Keeps the register of pipes, valves and hydrants up to date.', 'F2.2');
INSERT INTO "Function" VALUES ('F2.2.6', 'Plan and record maintenance', 'Plans maintenance by priority, announces the interruptions it needs and records the work done.', 'F2.2');
INSERT INTO "Function" VALUES ('F2.2.7', 'Manage spare parts stock', 'Keeps count of pipes, fittings and meters in the depot and orders more when the stock runs low.', 'F2.2');
INSERT INTO "Function" VALUES ('F3.1.1', 'Plan sampling', 'Draws up the yearly sampling programme from the sample points of every zone.', 'F3.1');
INSERT INTO "Function" VALUES ('F3.1.2', 'Record laboratory results', 'Records the results of the laboratory and checks them against the limits.', 'F3.1');
INSERT INTO "Function" VALUES ('F3.1.3', 'Control disinfectant dosing', 'Adjusts the chlorine dose at the treatment works and the booster stations from the measured residual.', 'F3.1');
INSERT INTO "Function" VALUES ('F3.1.4', 'Raise quality alarms', 'Raises an alarm on a result outside its limits, informs the health authority and, when needed, orders a boil-water notice. The alarm stays open until two later samples from the same point are within the limits again; every step taken while it is open is recorded so that the authority can follow what the utility did and when it did it.', 'F3.1');
INSERT INTO "Function" VALUES ('F3.1.5', 'Prepare regulatory reports', 'Makes the yearly quality report and the abstraction and overflow return.', 'F3.1');
INSERT INTO "Function" VALUES ('F3.2.1', 'Monitor river levels', 'Reads the river gauges upstream of the town and compares them with the warning levels.', 'F3.2');
INSERT INTO "Function" VALUES ('F3.2.2', 'Issue flood alerts', 'Alerts the civil protection office, the Mayor''s office and the duty officer when a warning level is reached.', 'F3.2');
INSERT INTO "Function" VALUES ('F3.2.3', 'Keep flood defence log', 'Writes every flood defence action into the flood defence log.', 'F3.2');
INSERT INTO "Function" VALUES ('F3.2.4', 'Monitor storm overflows', 'Records the start, end and estimated volume of each storm overflow spill.', 'F3.2');

-- Which functions each user need calls for.
INSERT INTO RelationUserNeedFunction VALUES ('F1.1.1', '1.1.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F1.1.2', '1.1.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F1.1.3', '1.1.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F1.1.4', '1.1.1.3');
INSERT INTO RelationUserNeedFunction VALUES ('F1.1.2', '1.1.1.3');
INSERT INTO RelationUserNeedFunction VALUES ('F1.2.1', '1.1.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F1.2.2', '1.1.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F1.2.3', '1.1.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F1.2.4', '1.1.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F1.2.2', '1.1.2.3');
INSERT INTO RelationUserNeedFunction VALUES ('F1.3.1', '1.1.2.3');
INSERT INTO RelationUserNeedFunction VALUES ('F1.3.1', '1.2.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F1.3.2', '1.2.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F1.3.3', '1.2.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.6', '1.2.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F1.3.3', '1.2.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.3', '1.2.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F1.3.3', '1.2.2.3');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.4', '1.2.2.3');
INSERT INTO RelationUserNeedFunction VALUES ('F1.3.4', '1.3.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.5', '1.3.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F1.3.4', '1.3.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.1.4', '1.3.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.1.1', '2.1.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.1.2', '2.1.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.1.3', '2.1.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.1.2', '2.1.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.1.4', '2.1.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.1', '2.2.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.1', '2.2.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.2', '2.2.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.3', '2.2.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.4', '2.2.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.5', '2.3.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.6', '2.3.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.6', '2.3.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F2.2.5', '2.3.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.1', '3.1.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.2', '3.1.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.3', '3.1.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.2', '3.1.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.4', '3.1.2.2');
INSERT INTO RelationUserNeedFunction VALUES ('F3.2.1', '3.2.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F3.2.2', '3.2.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F3.2.3', '3.2.1.3');
INSERT INTO RelationUserNeedFunction VALUES ('F3.2.4', '3.2.2.1');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.5', '3.3.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.2', '3.3.1.1');
INSERT INTO RelationUserNeedFunction VALUES ('F3.1.5', '3.3.1.2');
INSERT INTO RelationUserNeedFunction VALUES ('F3.2.4', '3.3.1.2');

-- Data stores.
INSERT INTO Datastore VALUES ('D1', 'Customer register', 'Customers with their addresses, connections, meters and tariffs.');
INSERT INTO Datastore VALUES ('D2', 'Meter readings', 'Every accepted meter reading with its date and source. A reading is never changed once it is stored: a corrected reading is stored as a new row that refers to the one it replaces, so that a bill can always be traced back to the readings it was made from, even years later and after several corrections by the customer or the reader.');
INSERT INTO Datastore VALUES ('D3', 'Customer accounts', 'Bills, payments, reminders and the balance of every customer account.');
INSERT INTO Datastore VALUES ('D4', 'Network asset register', 'Pipes, valves, hydrants, service pipes and sample points with their location, size, material, age and condition.');
INSERT INTO Datastore VALUES ('D5', 'Telemetry archive', 'Measurements of pumping stations, reservoirs and zone inlets, kept at fifteen-minute intervals.');
INSERT INTO Datastore VALUES ('D6', 'Laboratory results', 'Results of water samples with their sample point, time, method and the limits that applied.');
INSERT INTO Datastore VALUES ('D7', 'Árvízvédelmi napló', 'The flood defence log: every alert, order and action of a flood defence, with the time and the person responsible. The log is kept in the form the town''s flood defence rules prescribe, in Hungarian, and it is closed and signed at the end of every defence; it is the record the civil protection office asks for afterwards when the costs of the defence are settled.');
INSERT INTO Datastore VALUES ('D8', 'Operator''s log', 'Free notes of the control room operators on each shift.');

-- Terminators and actors.
INSERT INTO Terminator VALUES ('T1', 'Customer', 'Households and businesses supplied by the utility.');
INSERT INTO Terminator VALUES ('T2', 'Municipality', 'The town''s offices that the utility reports to and works with.');
INSERT INTO Terminator VALUES ('T3', 'Authority', 'Public bodies that supervise drinking water and the environment.');
INSERT INTO Terminator VALUES ('T4', 'Field equipment', 'Outstations, meters and gauges in the field that send measurements and take commands.');
INSERT INTO Terminator VALUES ('T5', 'Utility staff', 'The utility''s own people outside the office systems: operators, duty officers, crews and the laboratory.');

INSERT INTO Actor VALUES ('T1.1', 'Household customer', 'A family or person living at a supplied address.');
INSERT INTO Actor VALUES ('T1.2', 'Business customer', 'A shop, office, factory or developer with one or more connections.');
INSERT INTO Actor VALUES ('T1.3', 'Customer''s representative', 'Someone who acts for a customer, such as a landlord or a lawyer.');
INSERT INTO Actor VALUES ('T2.1', 'Mayor''s office', 'The office of the mayor, which receives revenue summaries and flood alerts.');
INSERT INTO Actor VALUES ('T2.2', 'Civil protection office', 'The municipal office that leads the defence of the town in a flood.');
INSERT INTO Actor VALUES ('T3.1', 'Public health authority', 'Supervises drinking water quality and receives quality alarms and the yearly report.');
INSERT INTO Actor VALUES ('T3.2', 'Environment agency', 'Licenses water abstraction and storm overflows and receives the yearly return.');
INSERT INTO Actor VALUES ('T4.1', 'Pumping station outstation', 'The telemetry unit of a pumping station or reservoir, including its online chlorine analyser.');
INSERT INTO Actor VALUES ('T4.2', 'Smart water meter', 'A customer meter that sends its reading by radio.');
INSERT INTO Actor VALUES ('T5.1', 'Control room operator', 'The operator who watches and controls the supply from the control room.');
INSERT INTO Actor VALUES ('T5.2', 'Vízmű ügyeletes', 'The utility''s duty officer, who is called out of hours.');
INSERT INTO Actor VALUES ('T5.3', 'Repair crew', 'A crew that repairs bursts and carries out maintenance.');
INSERT INTO Actor VALUES ('T5.4', 'Laboratory technician', 'Analyses water samples in the utility''s laboratory.');

-- Data flows: dataflowID, name, description, parentID, targetID (the two end points).
INSERT INTO Dataflow VALUES (1, 'Remote meter reading', 'A reading sent by radio from a smart meter.', 'T4.2', 'F1.1.1');
INSERT INTO Dataflow VALUES (2, 'Mérőóra-állás őszi leolvasás', 'The autumn meter reading that a household customer reports himself during the yearly reading campaign.', 'T1.1', 'F1.1.4');
INSERT INTO Dataflow VALUES (3, 'Business customer''s self-reading', 'A meter reading reported by a business customer for one of its connections.', 'T1.2', 'F1.1.4');
INSERT INTO Dataflow VALUES (4, 'Self-reported reading', 'A reading reported by a customer, passed on for checking.', 'F1.1.4', 'F1.1.2');
INSERT INTO Dataflow VALUES (5, 'Raw meter readings', 'Readings collected from meters and reader rounds, not yet checked.', 'F1.1.1', 'F1.1.2');
INSERT INTO Dataflow VALUES (6, 'Validated readings', 'Readings that passed the checks, with their source.', 'F1.1.2', 'D2');
INSERT INTO Dataflow VALUES (7, 'Meter reading series', 'The readings of every meter over the last two years.', 'D2', 'F1.1.3');
INSERT INTO Dataflow VALUES (8, 'Suspect meter list', 'Meters to be exchanged because they stopped or ran backwards.', 'F1.1.3', 'F2.2.6');
INSERT INTO Dataflow VALUES (9, 'Readings for archiving', 'Readings older than ten years, taken out of the working store.', 'D2', 'F1.1.5');
INSERT INTO Dataflow VALUES (10, 'Billable consumption', 'Accepted readings of a billing period for every customer.', 'D2', 'F1.2.1');
INSERT INTO Dataflow VALUES (11, 'Tariff and customer data', 'The tariff and connection details of the customers to be billed.', 'D1', 'F1.2.1');
INSERT INTO Dataflow VALUES (12, 'Calculated charges', 'The charge of each customer for the period, with its parts.', 'F1.2.1', 'F1.2.2');
INSERT INTO Dataflow VALUES (13, 'Customer bill', 'The bill sent to the customer by post or e-mail.', 'F1.2.2', 'T1');
INSERT INTO Dataflow VALUES (14, 'Bill record', 'A bill issued, entered on the customer account.', 'F1.2.2', 'D3');
INSERT INTO Dataflow VALUES (15, 'Customer payment', 'A payment made by a customer, by transfer, card or at the post office.', 'T1', 'F1.2.3');
INSERT INTO Dataflow VALUES (16, 'Payment record', 'A payment booked against the bills it settles.', 'F1.2.3', 'D3');
INSERT INTO Dataflow VALUES (17, 'Account balances', 'Open bills and balances of the customer accounts.', 'D3', 'F1.2.4');
INSERT INTO Dataflow VALUES (18, 'Payment reminder; final notice', 'A reminder of an unpaid bill, or the final notice before legal steps, sent to a household customer. The text names the bill, the amount and the date by which it must be paid, and tells the customer how to ask for a payment plan; a final notice also says what happens if the bill is not paid, and it is always sent by registered letter so that its delivery can be proved.', 'F1.2.4', 'T1.1');
INSERT INTO Dataflow VALUES (19, 'Revenue figures', 'Billed and paid amounts of every account for the statistics.', 'D3', 'F1.2.5');
INSERT INTO Dataflow VALUES (20, 'Revenue summary', 'The monthly summary of billed and collected amounts for the Mayor''s office.', 'F1.2.5', 'T2.1');
INSERT INTO Dataflow VALUES (21, 'Complaint', 'A complaint or enquiry from a customer, by telephone, letter or in person.', 'T1', 'F1.3.1');
INSERT INTO Dataflow VALUES (22, 'Complaint record', 'A registered complaint, handed on to be followed up.', 'F1.3.1', 'F1.3.2');
INSERT INTO Dataflow VALUES (23, 'Complaint status reply', 'What has been done about a complaint and whether it is closed.', 'F1.3.2', 'T1');
INSERT INTO Dataflow VALUES (24, 'Planned interruption schedule', 'The planned works that will cut off supply, with their streets and times.', 'F2.2.6', 'F1.3.3');
INSERT INTO Dataflow VALUES (25, 'Burst interruption notice', 'The streets cut off by an isolated burst and the expected time of repair.', 'F2.2.3', 'F1.3.3');
INSERT INTO Dataflow VALUES (26, 'Boil-water order', 'The order to tell the customers of a zone to boil their water.', 'F3.1.4', 'F1.3.3');
INSERT INTO Dataflow VALUES (27, 'Service notice', 'A notice of an interruption or a boil-water order, by letter, text message or leaflet.', 'F1.3.3', 'T1');
INSERT INTO Dataflow VALUES (28, 'Connection application', 'An application for a new connection with the plans of the property.', 'T1.2', 'F1.3.4');
INSERT INTO Dataflow VALUES (29, 'New customer record', 'The customer and connection made by an approved application.', 'F1.3.4', 'D1');
INSERT INTO Dataflow VALUES (30, 'New service pipe', 'The service pipe laid for a new connection.', 'F1.3.4', 'D4');
INSERT INTO Dataflow VALUES (31, 'Supply capacity forecast', 'The expected demand of a zone, to judge whether it can take a new development.', 'F2.1.4', 'F1.3.4');
INSERT INTO Dataflow VALUES (32, 'Open data set "Water in figures"', 'The yearly figures on consumption, leakage and quality, published for the town.', 'F1.3.5', 'T2');
INSERT INTO Dataflow VALUES (33, 'Pump status telemetry', 'Running state, faults, pressures and flows of the pumps of a station.', 'T4.1', 'F2.1.1');
INSERT INTO Dataflow VALUES (34, 'Pump alarms', 'Alarms of failed pumps and stations, shown to the operator.', 'F2.1.1', 'T5.1');
INSERT INTO Dataflow VALUES (35, 'Out-of-hours alarm call', 'A serious alarm passed to the duty officer by telephone outside working hours.', 'F2.1.1', 'T5.2');
INSERT INTO Dataflow VALUES (36, 'Station telemetry record', 'Measurements of the stations, kept at fifteen-minute intervals.', 'F2.1.1', 'D5');
INSERT INTO Dataflow VALUES (37, 'Operator pump command', 'A start, stop or set-point command given by the operator.', 'T5.1', 'F2.1.2');
INSERT INTO Dataflow VALUES (38, 'Pump set-point', 'A command sent to the outstation of a pumping station.', 'F2.1.2', 'T4.1');
INSERT INTO Dataflow VALUES (39, 'Reservoir level telemetry', 'Water levels of the reservoirs.', 'T4.1', 'F2.1.3');
INSERT INTO Dataflow VALUES (40, 'Level-driven pump request', 'A request to start or stop pumps to keep a reservoir within its limits.', 'F2.1.3', 'F2.1.2');
INSERT INTO Dataflow VALUES (41, 'Historic demand', 'Past demand of every supply zone.', 'D5', 'F2.1.4');
INSERT INTO Dataflow VALUES (42, 'Demand forecast', 'The forecast demand of the next seven days for every zone.', 'F2.1.4', 'F2.1.3');
INSERT INTO Dataflow VALUES (43, 'Optimised pump schedule', 'The planned running times of the pumps for the next day.', 'F2.1.5', 'F2.1.2');
INSERT INTO Dataflow VALUES (44, 'Zone flow and pressure', 'Flow and pressure measured at the inlet of every district zone.', 'T4', 'F2.2.1');
INSERT INTO Dataflow VALUES (45, 'Night flow profile', 'The minimum night flow of every zone over the last weeks.', 'F2.2.1', 'F2.2.2');
INSERT INTO Dataflow VALUES (46, 'Suspected leak', 'A zone or street where a hidden leak is likely, to be searched.', 'F2.2.2', 'F2.2.4');
INSERT INTO Dataflow VALUES (47, 'Burst alarm', 'A sudden fall of pressure or rise of flow in a zone.', 'F2.2.1', 'F2.2.3');
INSERT INTO Dataflow VALUES (48, 'Network topology', 'Pipes and valves of the zone with their connections.', 'D4', 'F2.2.3');
INSERT INTO Dataflow VALUES (49, 'Valve isolation plan', 'The likely place of the burst and the valves to close.', 'F2.2.3', 'F2.2.4');
INSERT INTO Dataflow VALUES (50, 'Repair job', 'A job for the crew with its place, valves and materials.', 'F2.2.4', 'T5.3');
INSERT INTO Dataflow VALUES (51, 'Job completion report', 'What the crew found and did, the parts used and the time spent.', 'T5.3', 'F2.2.6');
INSERT INTO Dataflow VALUES (52, 'Asset condition data', 'The condition and history of the assets, to set maintenance priorities.', 'D4', 'F2.2.6');
INSERT INTO Dataflow VALUES (53, 'Asset changes from maintenance', 'Assets renewed, moved or found different during the work.', 'F2.2.6', 'F2.2.5');
INSERT INTO Dataflow VALUES (54, 'Asset register update', 'New and changed pipes, valves and hydrants.', 'F2.2.5', 'D4');
INSERT INTO Dataflow VALUES (55, 'Sampling schedule', 'Which sample is to be taken where and when.', 'F3.1.1', 'T5');
INSERT INTO Dataflow VALUES (56, 'Laboratory analysis results', 'Results of the analyses of the samples.', 'T5.4', 'F3.1.2');
INSERT INTO Dataflow VALUES (57, 'Sample results', 'Checked results, stored with the limits that applied.', 'F3.1.2', 'D6');
INSERT INTO Dataflow VALUES (58, 'Out-of-limit result', 'A result that broke its limit.', 'F3.1.2', 'F3.1.4');
INSERT INTO Dataflow VALUES (59, 'Online chlorine measurement', 'The free chlorine residual measured at the works and the booster stations.', 'T4.1', 'F3.1.3');
INSERT INTO Dataflow VALUES (60, 'Dosing set-point', 'The new chlorine dose sent to a dosing pump.', 'F3.1.3', 'T4.1');
INSERT INTO Dataflow VALUES (61, 'Quality alarm notice', 'Notice to the health authority of a result outside its limits and of the measures taken.', 'F3.1.4', 'T3.1');
INSERT INTO Dataflow VALUES (62, 'Quality results for reporting', 'The results of the year, grouped by zone and parameter.', 'D6', 'F3.1.5');
INSERT INTO Dataflow VALUES (63, 'Annual drinking water quality report', 'The yearly report of the quality of the drinking water in every zone.', 'F3.1.5', 'T3.1');
INSERT INTO Dataflow VALUES (64, 'Abstraction and overflow return', 'The yearly return of the water abstracted and the storm overflow spills.', 'F3.1.5', 'T3.2');
INSERT INTO Dataflow VALUES (65, 'River level readings', 'Water levels of the river gauges upstream of the town.', 'T4', 'F3.2.1');
INSERT INTO Dataflow VALUES (66, 'Flood warning level reached', 'A gauge whose level passed a warning level, with the level and the trend.', 'F3.2.1', 'F3.2.2');
INSERT INTO Dataflow VALUES (67, 'Flood alert', 'The alert of the flood defence level that is in force.', 'F3.2.2', 'T2.2');
INSERT INTO Dataflow VALUES (68, 'Flood defence actions', 'The alerts given and the measures ordered.', 'F3.2.2', 'F3.2.3');
INSERT INTO Dataflow VALUES (69, 'Árvízvédelmi bejegyzés', 'An entry of the flood defence log.', 'F3.2.3', 'D7');
INSERT INTO Dataflow VALUES (70, 'Overflow events', 'Start and end of a storm overflow spill, with the level in the chamber.', 'T4', 'F3.2.4');
INSERT INTO Dataflow VALUES (71, 'Overflow summary', 'Spills of the year with their estimated volumes.', 'F3.2.4', 'F3.1.5');
