# Under the sanitizers, the readers of outside input report each branch that they take, and the fuzz program keeps the
# inputs that reach a new one. Every other program links a hook that does nothing (platform/core/branch_hook.cpp).
if(KALDER_SANITIZE)
    set(readers
        platform/core/json.cpp
        platform/core/xml.cpp
        platform/core/text.cpp
        platform/core/text_numbers.cpp
        platform/core/simple_values.cpp
        platform/audio/sample_buffer.cpp
        platform/render/texture.cpp
        game/foundation/storage/binary_form.cpp
        game/foundation/storage/binary_stream.cpp
        game/foundation/storage/document_types.cpp
        game/foundation/storage/graph_builder.cpp
        game/foundation/storage/serializer.cpp
        game/foundation/storage/xml_form.cpp
        game/session/levels/level_data.cpp
        game/session/levels/transform_value.cpp
        game/session/levels/persistent_level_state.cpp
        game/rewind/ghosts/ghost_records.cpp
        game/rewind/ghosts/ghost_player.cpp
        game/vehicles/carkit/setup.cpp
        sdk/music/vast.cpp
        sdk/ads/ad_sequence.cpp
        sdk/ads/app_discovery.cpp
        sdk/crosspromo/qx_cross_promo_application.cpp
        sdk/crosspromo/qx_cross_promo_campaign.cpp
        sdk/crosspromo/qx_interactive_icons_manager.cpp
        sdk/crosspromo/qx_ios_application_info.cpp
        sdk/crosspromo/qx_new_resource_manager.cpp
        sdk/social/native_data_storage.cpp
        sdk/social/qx_reward_for_code.cpp
        sdk/consent_analytics/consent_manager.cpp
        sdk/consent_analytics/consent_server.cpp)
    list(TRANSFORM readers PREPEND ${PROJECT_SOURCE_DIR}/)
    set_source_files_properties(${readers} PROPERTIES COMPILE_OPTIONS -fsanitize-coverage=trace-pc)
endif()
